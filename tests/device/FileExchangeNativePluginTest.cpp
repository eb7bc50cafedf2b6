// The device bridge over a host's file chooser and downloads: a chosen photo reaches the caller as
// a readable copy on a later frame, cancels and bad files are answered as such, and finished
// pictures are offered as PNG files, shared or downloaded, with nothing reported done that was not.
#include "device/FileExchangeNativePlugin.h"

#include "platform/files/FileSystem.h"
#include "platform/render/ImageCodec.h"
#include "platform/scene/Scene.h"
#include "tests/device/LocalTime.h"
#include "tests/device/PickerAnswerReceiver.h"
#include "tests/device/RecordingFileExchange.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Tovan::Hueset {
namespace {

using Testing::RecordingFileExchange;
using Tovan::Testing::TempFolder;

// Plays both ends of the bridge: RecordingFileExchange is the host, and the receiver is the scene
// object waiting for picker answers. A pick travels from the bridge to the host, the test answers
// it there, and the bridge sends the receiver a path or an error text that arrives while the scene
// runs, so a test must run frames before looking at the answers. Offered files need no frame: they
// are recorded during the save or share call itself.
constexpr const char* kReceiver = Tovan::Testing::kPickerReceiver;
constexpr const char* kMethod = Tovan::Testing::kPickerMethod;
using AnswerReceiver = Tovan::Testing::PickerAnswerReceiver;

// One colour over the whole picture lets a test check a single pixel after decoding. A failed
// encoding throws from value() rather than handing a test empty bytes.
std::vector<std::uint8_t> PngOf(Color color) {
    Texture texture(6, 4);
    texture.Fill(color.ToColor32());
    return ImageCodec::EncodePng(texture).value();
}

class FileExchangeNativePluginTest : public ::testing::Test {
protected:
    // The members below are built from the ones above them, and the bridge, which uses the scene
    // and the file exchange, is destroyed before either.
    TempFolder folder{"file-exchange"};
    Scene scene;
    RecordingFileExchange files;
    // Answers are addressed by object name and method name, so the object must be called
    // kReceiver; the component registers its handler for kPickerMethod itself.
    AnswerReceiver* receiver = scene.CreateObject(kReceiver).AddComponent<AnswerReceiver>();
    // Held by pointer so that a test can destroy the bridge while a pick is still open.
    std::unique_ptr<FileExchangeNativePlugin> bridge = std::make_unique<FileExchangeNativePlugin>(
        scene, files, folder.Join("picked"), [] { return Testing::LocalTime(2026, 12, 25, 4, 31, 17); });

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.RunFrame(1.0f / 60);
        }
    }
};

TEST_F(FileExchangeNativePluginTest, APickIsAnsweredOnALaterFrameWithTheChosenFileOrWhyNot) {
    struct Case {
        const char* what;
        // No value stands for a cancel, which is different from a chosen file without bytes.
        std::optional<PickedFile> chosen;
        // The answer's start, and whether it names a copy that decodes to the chosen colour.
        const char* answerStart;
        bool readable;
    };
    const Color red = Color::FromBytes(220, 40, 30);
    const Case cases[] = {
        {"a photo", PickedFile{"Beach.PNG", PngOf(red)}, "", true},
        {"a photo without a name", PickedFile{"", PngOf(red)}, "", true},
        {"a cancel", std::nullopt, "", false},
        {"an empty file", PickedFile{"empty.jpg", {}}, "ERROR ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The receiver outlives each case, so old answers must go before exactly one is expected.
        receiver->answers.clear();
        bridge->ShowImagePicker(kReceiver, kMethod, "/unused/android/path.jpg");
        ASSERT_EQ(files.picks.back(), "image/*");
        files.Answer(c.chosen);
        // The host may answer at any moment, but the receiver must not be called from inside that
        // answer.
        EXPECT_TRUE(receiver->answers.empty()) << "answered outside a frame";
        Frames(2);
        ASSERT_EQ(receiver->answers.size(), 1u);
        const std::string& answer = receiver->answers[0];
        // An empty start matches any answer, so for photos and cancels the real check is in the
        // branches below.
        EXPECT_TRUE(answer.starts_with(c.answerStart)) << answer;
        if (c.readable) {
            // The answer is itself the path of the copy. An error text or an empty answer would
            // fail to decode here.
            DecodeResult decoded = ImageCodec::DecodeFileUpright(answer);
            ASSERT_TRUE(decoded) << answer;
            // Column 3, row 2 lies inside the 6 by 4 picture.
            EXPECT_EQ(decoded.texture->GetPixel32(3, 2), red.ToColor32());
        } else if (c.chosen) {
            // The error must say something after its prefix: longer than the six characters of
            // "ERROR ".
            EXPECT_GT(answer.size(), std::string(c.answerStart).size());
        } else {
            EXPECT_EQ(answer, "");
        }
    }
}

TEST_F(FileExchangeNativePluginTest, AFolderThatCannotBeMadeIsAnErrorNotAPath) {
    // A plain file occupies the name, so the folder for picked copies cannot be created there.
    folder.Put("blocked", "a file where the folder would go");
    FileExchangeNativePlugin blocked(scene, files, folder.Join("blocked"));
    blocked.ShowImagePicker(kReceiver, kMethod, "");
    files.Answer(PickedFile{"a.png", PngOf(Color::White())});
    Frames(2);
    ASSERT_EQ(receiver->answers.size(), 1u);
    EXPECT_TRUE(receiver->answers[0].starts_with("ERROR ")) << receiver->answers[0];
}

TEST_F(FileExchangeNativePluginTest, AnAnswerAfterTheBridgeIsGoneReachesNothing) {
    bridge->ShowImagePicker(kReceiver, kMethod, "");
    // The file exchange still holds the callback of the open pick. Calling it below must neither
    // use the destroyed bridge nor send anything, although the scene and the receiver are still
    // there.
    bridge.reset();
    files.Answer(PickedFile{"a.png", PngOf(Color::White())});
    Frames(2);
    EXPECT_TRUE(receiver->answers.empty());
}

TEST_F(FileExchangeNativePluginTest, PicturesAreOfferedAsDatedPngFilesSharedOrDownloaded) {
    const std::vector<std::uint8_t> png = PngOf(Color::Black());
    const std::filesystem::path image = folder.Join("share_image.png");
    ASSERT_TRUE(FileSystem::WriteBytes(image, png));
    bridge->sharedImageTitle = "Hueset picture";

    EXPECT_FALSE(bridge->TryShareToTwitter(image.string()));
    EXPECT_FALSE(bridge->TryShareToInstagram(image.string()));
    EXPECT_TRUE(files.offered.empty());

    // Sharing takes its title from sharedImageTitle, while saving is given one as an argument. The
    // two offers differ in that title and in the share flag.
    bridge->ShareToOther(image.string());
    EXPECT_TRUE(bridge->SaveImageToPhotos(image.string(), "My picture", "A description"));
    ASSERT_EQ(files.offered.size(), 2u);
    EXPECT_EQ(files.offered[0].name, "Hueset picture 2026-12-25 04.31.17.png");
    EXPECT_TRUE(files.offered[0].share);
    EXPECT_EQ(files.offered[1].name, "My picture 2026-12-25 04.31.17.png");
    EXPECT_FALSE(files.offered[1].share);
    for (const auto& offer : files.offered) {
        EXPECT_EQ(offer.mimeType, "image/png");
        EXPECT_EQ(offer.bytes, png);
    }
    // The bridge has no folder to name when the host decides where a download goes.
    EXPECT_TRUE(bridge->SavedPicturesPlace().empty());
}

// A replay and a print sheet go out through the same save; each keeps its kind of file, so that a
// GIF is not downloaded as a PNG.
TEST_F(FileExchangeNativePluginTest, SavedFilesKeepTheirKind) {
    struct Case {
        const char* file;
        const char* name;
        const char* mimeType;
    };
    // The extension picks the kind, whatever its case: .PDF is offered as .pdf. A missing
    // extension, or one outside the known kinds such as .html, goes out as PNG.
    const Case cases[] = {
        {"replay.gif", "Replay 2026-12-25 04.31.17.gif", "image/gif"},
        {"print_sheet.PDF", "Replay 2026-12-25 04.31.17.pdf", "application/pdf"},
        {"share_image.png", "Replay 2026-12-25 04.31.17.png", "image/png"},
        {"no_extension", "Replay 2026-12-25 04.31.17.png", "image/png"},
        {"page.html", "Replay 2026-12-25 04.31.17.png", "image/png"},
    };
    // Every case has the same bytes, so the kind can come only from the file's name, and the bytes
    // must pass through unchanged.
    const std::vector<std::uint8_t> bytes{'G', 'I', 'F', '8', '9', 'a'};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = folder.Join(c.file);
        ASSERT_TRUE(FileSystem::WriteBytes(file, bytes));
        files.offered.clear();
        EXPECT_TRUE(bridge->SaveImageToPhotos(file.string(), "Replay", ""));
        ASSERT_EQ(files.offered.size(), 1u);
        EXPECT_EQ(files.offered[0].name, c.name);
        EXPECT_EQ(files.offered[0].mimeType, c.mimeType);
        EXPECT_EQ(files.offered[0].bytes, bytes);
    }
}

TEST_F(FileExchangeNativePluginTest, ASaveThatWasNotHandedOverIsNotReportedDone) {
    const std::filesystem::path image = folder.Join("share_image.png");
    ASSERT_TRUE(FileSystem::WriteBytes(image, PngOf(Color::Black())));
    // The exchange records an offer even when it refuses it, so the save's answer is what counts
    // here.
    files.offerAccepted = false;
    EXPECT_FALSE(bridge->SaveImageToPhotos(image.string(), "My picture", ""));

    // Offers are accepted again, so the next false can come only from the missing file. The list
    // is cleared because the refused offer is still in it.
    files.offerAccepted = true;
    files.offered.clear();
    EXPECT_FALSE(bridge->SaveImageToPhotos(folder.Join("missing.png").string(), "My picture", ""));
    bridge->ShareToOther(folder.Join("missing.png").string());
    EXPECT_TRUE(files.offered.empty());
}

} // namespace
} // namespace Tovan::Hueset
