// The look of the game's own screens: colours, fonts, icon glyphs and the sizes a designer would
// tune, shared by the screen builders so that the list, the game screen and the popups agree.
#pragma once

#include "app/LevelPopupBuilder.h"
#include "platform/core/Color.h"

namespace Tovan::Hueset {

struct GameSceneStyle {
    // The design the canvas scales to fit: a portrait phone.
    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;

    // Colours. Ink, coins and the primary green are the popups' own, so every panel matches.
    static constexpr Color kPaper = Color::FromBytes(244, 241, 234);
    static constexpr Color kPictureBackdrop = Color::FromBytes(250, 248, 244);
    static constexpr Color kCard = Color::FromBytes(255, 255, 255);
    static constexpr Color kInk = LevelPopupBuilder::kInk;
    static constexpr Color kMutedInk = LevelPopupBuilder::kMutedInk;
    static constexpr Color kPrimary = LevelPopupBuilder::kPrimary;
    static constexpr Color kSoft = LevelPopupBuilder::kSecondary;
    static constexpr Color kCoin = LevelPopupBuilder::kCoin;
    static constexpr Color kCoinRim = LevelPopupBuilder::kCoinRim;
    static constexpr Color kChip = LevelPopupBuilder::kChip;
    static constexpr Color kArmed = Color::FromBytes(255, 214, 102);
    static constexpr Color kLockBadge = Color::FromBytes(45, 55, 72, 230);
    static constexpr Color kSwatchRim = Color::FromBytes(214, 220, 228);
    static constexpr Color kShadow = Color(0.1f, 0.12f, 0.16f, 0.12f);
    static constexpr Color kGridLine = Color(0.18f, 0.22f, 0.28f, 0.35f);

    // Fonts as the font library names them.
    static constexpr const char* kFont = "DejaVu Sans";
    static constexpr const char* kBoldFont = "DejaVu Sans:bold";
    static constexpr const char* kIconFont = "FontAwesome";

    // Icon glyphs of the icon font.
    static constexpr const char* kBackGlyph = "\uf053";
    static constexpr const char* kBombGlyph = "\uf1e2";
    static constexpr const char* kWandGlyph = "\uf0d0";
    static constexpr const char* kLockGlyph = "\uf023";
    static constexpr const char* kCheckGlyph = "\uf00c";
    static constexpr const char* kBrushGlyph = "\uf1fc";
};

} // namespace Tovan::Hueset
