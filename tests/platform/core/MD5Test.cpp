// Tests of the MD5 digest: the test suite of RFC 1321, messages given in pieces, and every length
// around the padding's block boundaries held to OpenSSL's digest.
#include "platform/core/MD5.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <random>
#include <string>
#include <vector>

namespace Tovan {
namespace {

// The span only points into the string, so the string must outlive it.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(MD5, DigestsTheTestSuiteOfTheStandard) {
    struct Case {
        std::string message;
        std::string digest;
    };
    // The 62-character message fits in one 64-byte block but leaves no room for the padding, which
    // spills into a second block; the 80-digit message is itself longer than a block.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(MD5::ToHex(MD5::Of(Bytes(test.message))), test.digest) << '"' << test.message << '"';
    }
}

// The generator is passed by reference so that each call continues its sequence; with the fixed
// seeds of the callers, a failure repeats on the next run.
std::vector<std::uint8_t> RandomBytes(std::size_t size, std::mt19937& random) {
    std::vector<std::uint8_t> bytes(size);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

MD5::Digest OpenSSLDigest(const std::vector<std::uint8_t>& bytes) {
    MD5::Digest digest{};
    unsigned int size = 0;
    EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr), 1);
    EXPECT_EQ(size, digest.size());
    return digest;
}

// Padding adds one marker byte and an 8-byte length. 55 bytes thus fill a block exactly (55 + 1 +
// 8 = 64), while 56 need another one; the same step returns at 119 and 120, and at 183 and 184.
TEST(MD5, EveryLengthAcrossThreeBlocksMatchesOpenSSL) {
    std::mt19937 random(3);
    for (std::size_t size = 0; size <= 200; ++size) {
        const std::vector<std::uint8_t> bytes = RandomBytes(size, random);
        EXPECT_EQ(MD5::Of(bytes), OpenSSLDigest(bytes)) << size << " bytes";
    }
    const std::vector<std::uint8_t> large = RandomBytes(1 << 20, random);
    EXPECT_EQ(MD5::Of(large), OpenSSLDigest(large));
}

TEST(MD5, AMessageInPiecesDigestsAsAWholeAndFinishStartsAgain) {
    std::mt19937 random(5);
    const std::vector<std::uint8_t> bytes = RandomBytes(1000, random);
    const MD5::Digest whole = MD5::Of(bytes);
    // One object serves all piece sizes, so each round also relies on the Finish before it having
    // reset the state.
    MD5 md5;
    for (std::size_t pieceSize : {1, 7, 63, 64, 65, 200}) {
        std::span<const std::uint8_t> rest(bytes);
        while (!rest.empty()) {
            // The last piece may be shorter: 1000 bytes in pieces of 7 make 142 full ones and one
            // of 6. Sizes next to 64 leave the internal block just short of full, exactly full or
            // just over.
            const std::size_t taken = std::min(pieceSize, rest.size());
            md5.Update(rest.first(taken));
            rest = rest.subspan(taken);
        }
        EXPECT_EQ(md5.Finish(), whole) << "pieces of " << pieceSize;
    }
    // Nothing was added since the last Finish, so this is the digest of the empty message.
    EXPECT_EQ(MD5::ToHex(md5.Finish()), "d41d8cd98f00b204e9800998ecf8427e");
}

} // namespace
} // namespace Tovan
