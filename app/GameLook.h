// The look of everything the game builds in code, in one place so that the home screens, the game
// screen, the popups, the toolkit demo and the showcase agree: the design size, fonts, colours,
// corner radii and icon glyphs. Screenshot tests read the colours back from here.
//
// Index: design size, spacings, the smallest window, fonts, surfaces, ink, actions and states, coins and
// locks, the picture and palette, corner radii, icon glyphs, the image picker, the create screen, the toolkit
// demo and showcase, the debug console.
#pragma once

#include "platform/core/Color.h"

namespace Tovan::Hueset::GameLook {

// ---- Design size ----------------------------------------------------------------------------
// The design the game's canvas scales to fit: a portrait phone.
inline constexpr float kDesignWidth = 1080;
inline constexpr float kDesignHeight = 1920;
// The height the popups' canvas keeps in view: their tallest panel with a margin.
inline constexpr float kPopupDesignHeight = 1400;

// ---- Spacings, in design units --------------------------------------------------------------
// The one set the home screens' title bars, category cards and picture grids and the create tab
// follow, the same in portrait and in landscape: a landscape canvas is wider, never spaced apart.
// A screen's edge to its title, its header's round buttons and its search bar.
inline constexpr float kScreenMargin = 68;
// Between the cards of a grid or list, either way, and between a round button and the title or
// panel beside it.
inline constexpr float kCardGap = 28;
// Between the round buttons and chips side by side in a header: enough for the squares that take
// two buttons' taps to meet, not overlap.
inline constexpr float kHeaderGap = 32;
// Round a grid of cards inside its scrolling area, whose sides keep the screen margin: close under
// the header, and room at the bottom for the last row's shadow and the tab bar's edge.
inline constexpr float kGridTopInset = 12;
inline constexpr float kGridBottomInset = 56;

// ---- The smallest window -----------------------------------------------------------------------
// A 360 x 640 window shows a design unit as a third of a pixel. What takes a tap covers at least
// this much either way, 40 pixels there, whatever its face shows; no text is set smaller than the
// least font size, 11 pixels there.
inline constexpr float kTouchTarget = 120;
inline constexpr float kLeastFontSize = 33;

// ---- Fonts, as the font library names them ---------------------------------------------------
// Running text: messages, hints, counts.
inline constexpr const char* kFont = "DejaVu Sans";
// Titles, button labels, amounts and the numbers on the picture and the palette.
inline constexpr const char* kBoldFont = "DejaVu Sans:bold";
// The icon font the glyphs below come from.
inline constexpr const char* kIconFont = "FontAwesome";

// ---- Surfaces -------------------------------------------------------------------------------
// Behind every screen: the home screens, the game screen, the demo and the showcase.
inline constexpr Color kPaper = Color::FromBytes(244, 241, 234);
// A paper-coloured inset on a white panel: a popup's picture frame, a category's preview tiles,
// a settings row.
inline constexpr Color kInset = Color::FromBytes(244, 241, 234);
// Raised white surfaces: cards, popup panels, the tab bar, the game screen's panel and buttons,
// the showcase's cards and rows.
inline constexpr Color kCard = Color::FromBytes(255, 255, 255);
// The soft shadow under the home screens' cards and round buttons.
inline constexpr Color kCardShadow = Color::FromBytes(45, 55, 72, 22);
// The shadow under the game screen's panel, back button and magnifying glass.
inline constexpr Color kPanelShadow = Color(0.1f, 0.12f, 0.16f, 0.12f);
// The line along the top of the tab bar.
inline constexpr Color kHairline = Color::FromBytes(226, 232, 240);
// Over the screens behind an open popup; it also catches every touch meant for them.
inline constexpr Color kDim = Color(0.06f, 0.07f, 0.1f, 0.6f);

// ---- Ink ------------------------------------------------------------------------------------
// Titles, labels and icons, and the darkest fills.
inline constexpr Color kInk = Color::FromBytes(45, 55, 72);
// Secondary text and quiet buttons.
inline constexpr Color kMutedInk = Color::FromBytes(113, 128, 150);
// What is off or not chosen: an idle tab, a switched-off toggle's knob.
inline constexpr Color kInactive = Color::FromBytes(160, 174, 192);

// ---- Actions and states ---------------------------------------------------------------------
// The main action's button, a switched-on toggle, the demo's recoloured swatch.
inline constexpr Color kPrimary = Color::FromBytes(72, 187, 120);
// Every other filled button, the close control, toggle tracks and the power-ups' pills.
inline constexpr Color kSecondary = Color::FromBytes(237, 242, 247);
// The quiet button that deletes.
inline constexpr Color kDanger = Color::FromBytes(220, 70, 70);
// The disc of a notice that needs the player's attention.
inline constexpr Color kWarning = Color::FromBytes(237, 137, 54);
// The home screens' chosen tab, the continue badge and my works' browse button.
inline constexpr Color kAccent = Color::FromBytes(102, 99, 235);
// The halo behind my works' empty-state glyph.
inline constexpr Color kAccentPale = Color::FromBytes(232, 231, 252);
// The finished badge on a picture's card.
inline constexpr Color kCompleted = Color::FromBytes(72, 187, 120);
// A power-up's pill while it is armed.
inline constexpr Color kArmed = Color::FromBytes(255, 214, 102);
// The strip a popup's short notices show on.
inline constexpr Color kNotification = Color::FromBytes(45, 55, 72, 240);
// The rate prompt's stars.
inline constexpr Color kStar = Color::FromBytes(246, 196, 68);

// ---- Coins and locks ------------------------------------------------------------------------
// A coin's face and its darker rim.
inline constexpr Color kCoin = Color::FromBytes(246, 196, 68);
inline constexpr Color kCoinRim = Color::FromBytes(214, 150, 40);
// The pale gold chip a coin and an amount sit on.
inline constexpr Color kChip = Color::FromBytes(255, 246, 214);
// The track of a started picture's progress bar on its card; the bar itself is the accent.
inline constexpr Color kProgressTrack = Color::FromBytes(226, 232, 240);
inline constexpr float kProgressBarHeight = 10;
// The price pill on a locked picture's card, and the veil that pales the card.
inline constexpr Color kLockPill = Color::FromBytes(38, 46, 61);
inline constexpr Color kLockVeil = Color::FromBytes(255, 255, 255, 90);
// The pill on a picture's card that tells its cell count and the time it would take.
inline constexpr Color kEstimatePill = Color::FromBytes(38, 46, 61, 170);

// ---- The picture and the palette ------------------------------------------------------------
// Behind the picture being painted, and inside the magnifying glass.
inline constexpr Color kPictureBackdrop = Color::FromBytes(250, 248, 244);
// The numbers on the picture's unpainted cells: darker than the ink, since they sit on grey.
inline constexpr Color kNumberInk = Color::FromBytes(26, 32, 44);
// The lines between the picture's cells when zoomed in.
inline constexpr Color kGridLine = Color(0.18f, 0.22f, 0.28f, 0.35f);
// The rim of a palette swatch, the landscape palette's rule and the magnifying glass's ring.
inline constexpr Color kSwatchRim = Color::FromBytes(214, 220, 228);
// The cross on a cell painted with a wrong colour, over the wrong colour's pale tint.
inline constexpr Color kWrongCellMark = Color::FromBytes(200, 40, 40, 230);
// The selected colour's pattern in the corner of its cells.
inline constexpr Color kPatternMark = Color::FromBytes(45, 55, 72, 200);
// The ring that pulses over the cell the find-next button went to.
inline constexpr Color kCellHighlight = Color::FromBytes(102, 99, 235);

// ---- Corner radii, in design units ----------------------------------------------------------
// Pills, discs and round buttons are rounded by half their height and have no radius of their own.
// Every popup's panel.
inline constexpr float kPopupPanelRadius = 44;
// The frame a level popup shows its picture in.
inline constexpr float kPictureFrameRadius = 32;
// A row of the settings popup.
inline constexpr float kSettingsRowRadius = 36;
// A picture's card on the home screens, and the veil of a locked one.
inline constexpr float kPictureCardRadius = 34;
// A category's card, and the tiles of its first pictures.
inline constexpr float kCategoryCardRadius = 40;
inline constexpr float kPreviewTileRadius = 28;
// The tile of a picture card whose file cannot be opened.
inline constexpr float kRefusedTileRadius = 24;
// The game screen's panel, whose outer corners lie past the screen's edge.
inline constexpr float kGamePanelRadius = 56;

// ---- Icon glyphs of the icon font -----------------------------------------------------------
inline constexpr const char* kBackGlyph = "\uf053";        // a chevron to the left: back
inline constexpr const char* kCloseGlyph = "\uf00d";       // a cross: close a popup
inline constexpr const char* kCheckGlyph = "\uf00c";       // a tick: finished
inline constexpr const char* kLockGlyph = "\uf023";        // a padlock: locked
inline constexpr const char* kPencilGlyph = "\uf040";      // a pencil: carry on colouring
inline constexpr const char* kBrushGlyph = "\uf1fc";       // a brush: my works
inline constexpr const char* kCategoriesGlyph = "\uf009";  // four tiles: the categories tab
inline constexpr const char* kPictureGlyph = "\uf03e";     // a framed picture: the library tab
inline constexpr const char* kGearGlyph = "\uf013";        // a gear: settings
inline constexpr const char* kMusicGlyph = "\uf001";       // a note: music
inline constexpr const char* kSoundGlyph = "\uf028";       // a loudspeaker: sound effects
inline constexpr const char* kAdsGlyph = "\uf0a1";         // a bullhorn: ads
inline constexpr const char* kGiftGlyph = "\uf06b";        // a gift: coins for watching an ad
inline constexpr const char* kBombGlyph = "\uf1e2";        // the bomb power-up
inline constexpr const char* kWandGlyph = "\uf0d0";        // the magic wand power-up
inline constexpr const char* kExclamationGlyph = "\uf12a"; // a permission is needed
inline constexpr const char* kWarningGlyph = "\uf071";     // a warning sign: a picture that cannot be opened
inline constexpr const char* kStarGlyph = "\uf005";        // a star of the rate prompt
inline constexpr const char* kFolderGlyph = "\uf07b";      // a folder: enter it
inline constexpr const char* kUpGlyph = "\uf062";          // an arrow up: the folder above
inline constexpr const char* kHomeGlyph = "\uf015";        // a house: the home folder
inline constexpr const char* kHeartGlyph = "\uf004"; // a heart: more from us (rate, feedback, other games)
inline constexpr const char* kBrokenImageGlyph = "\uf127";  // a broken link: a picture that cannot be read
inline constexpr const char* kShareGlyph = "\uf1e0";        // three joined dots: share a picture
inline constexpr const char* kDownloadGlyph = "\uf019";     // an arrow into a tray: save to the device
inline constexpr const char* kReplayGlyph = "\uf03d";       // a film camera: save the picture filling in
inline constexpr const char* kPrintGlyph = "\uf02f";        // a printer: save a sheet to colour on paper
inline constexpr const char* kCameraGlyph = "\uf030";       // a camera: the create tab, no camera
inline constexpr const char* kGalleryGlyph = "\uf1c5";      // a picture file: pick a photo
inline constexpr const char* kSwitchCameraGlyph = "\uf021"; // two turning arrows: the other camera
inline constexpr const char* kRetakeGlyph = "\uf0e2";       // an arrow turning back: take the shot again
inline constexpr const char* kSpinnerGlyph = "\uf1ce";      // an open ring: a picture being made
inline constexpr const char* kFindNextGlyph = "\uf05b";     // crosshairs: find the next cell
inline constexpr const char* kEraserGlyph = "\uf12d";       // an eraser: clear the wrong cells
inline constexpr const char* kPatternsGlyph = "\uf0c8";     // a square: the colours' patterns
inline constexpr const char* kNextColorGlyph = "\uf051";    // a step forward: on to the next colour
inline constexpr const char* kSearchGlyph = "\uf002";       // a magnifier: search the pictures
// The colours' patterns, told apart by shape alone: colour i has glyph i, and past the twelfth
// the list comes round again with each glyph doubled, then tripled.
inline constexpr const char* kPatternGlyphs[] = {
    "\uf111", // a disc
    "\uf0c8", // a square
    "\uf005", // a star
    "\uf004", // a heart
    "\uf0e7", // a bolt
    "\uf067", // a plus
    "\uf04b", // a triangle
    "\uf219", // a diamond
    "\uf1db", // a ring
    "\uf186", // a moon
    "\uf0c2", // a cloud
    "\uf06c", // a leaf
};

// ---- The image picker ------------------------------------------------------------------------
// A folder's tile, and its glyph (the accent's pale halo and the accent itself).
inline constexpr Color kFolderTile = Color::FromBytes(232, 231, 252);
inline constexpr Color kFolderGlyphInk = Color::FromBytes(102, 99, 235);
// A picture's tile behind its thumbnail, and the glyph shown while it is read or when it is broken.
inline constexpr Color kImageTile = Color::FromBytes(244, 241, 234);
inline constexpr Color kImagePlaceholderInk = Color::FromBytes(160, 174, 192);
// A tile of the picker's grid.
inline constexpr float kPickerTileRadius = 28;

// ---- The create screen ----------------------------------------------------------------------
// Behind the preview before the first frame, and the size slider's track.
inline constexpr Color kPreviewBackdrop = Color::FromBytes(226, 232, 240);
// The shutter's ring around its disc.
inline constexpr Color kShutterRing = Color::FromBytes(72, 187, 120, 90);
// The preview's corners and the no-camera panel's.
inline constexpr float kCreatePanelRadius = 40;

// ---- The toolkit demo and the framework showcase --------------------------------------------
// Sample colours: the demo's picture and swatch, the showcase's row swatches and palettes, in turn.
inline constexpr Color kSampleColors[] = {Color::FromBytes(239, 99, 81),  Color::FromBytes(255, 202, 58),
                                          Color::FromBytes(138, 201, 38), Color::FromBytes(25, 130, 196),
                                          Color::FromBytes(106, 76, 147), Color::FromBytes(237, 137, 54)};
// The header of the demo and of the showcase's home screen.
inline constexpr Color kToolkitHeader = Color::FromBytes(91, 141, 239);
// The headers of the showcase's recycling list and expandable list.
inline constexpr Color kListHeader = Color::FromBytes(106, 76, 147);
inline constexpr Color kSectionsHeader = Color::FromBytes(237, 137, 54);
// The demo's odd rows, and the viewport they scroll in.
inline constexpr Color kDemoRowOdd = Color::FromBytes(226, 232, 240);
inline constexpr Color kDemoListBackdrop = Color::FromBytes(203, 213, 225);
// The showcase's odd rows, and the rounded window its lists scroll in.
inline constexpr Color kShowcaseRowOdd = Color::FromBytes(236, 240, 246);
inline constexpr Color kShowcaseListWindow = Color::FromBytes(226, 232, 240);
// Behind the showcase's popup: a little lighter than the game's.
inline constexpr Color kShowcaseDim = Color(0.06f, 0.07f, 0.1f, 0.55f);
// The showcase's back button, a light glass over the coloured headers.
inline constexpr Color kShowcaseBackButton = Color(1, 1, 1, 0.22f);
// The showcase's corners: the home cards and the list window, the list rows, the expandable
// rows and the accent tiles and back button, a section's tile and swatches, and the popup.
inline constexpr float kShowcaseCardRadius = 28;
inline constexpr float kShowcaseRowRadius = 20;
inline constexpr float kShowcaseTileRadius = 24;
inline constexpr float kShowcaseSectionTileRadius = 18;
inline constexpr float kShowcaseSwatchRadius = 14;
inline constexpr float kShowcasePopupRadius = 32;

// The testers' debug console: a dark overlay that reads like a terminal, above everything.
inline constexpr const char* kMonoFont = "DejaVu Sans Mono";
// Opaque: the game's own text showing through would be read as part of the log.
inline constexpr Color kDebugBackdrop = Color::FromBytes(15, 18, 26);
inline constexpr Color kDebugPanel = Color::FromBytes(28, 33, 45);
inline constexpr Color kDebugTab = Color::FromBytes(45, 55, 72);
inline constexpr Color kDebugTabSelected = Color::FromBytes(102, 99, 235);
inline constexpr Color kDebugButton = Color::FromBytes(45, 55, 72);
inline constexpr Color kDebugInk = Color::FromBytes(226, 232, 240);
// Warning and error lines: bright enough to read on the dark panel.
inline constexpr Color kDebugWarningInk = Color::FromBytes(246, 173, 85);
inline constexpr Color kDebugErrorInk = Color::FromBytes(252, 129, 129);
inline constexpr float kDebugRadius = 20;
// A log row: one line of monospaced text; rows are wider than any window so that a long line can
// be dragged into view sideways.
inline constexpr float kDebugRowHeight = 44;
inline constexpr float kDebugRowWidth = 2600;
inline constexpr float kDebugFontSize = 28;
inline constexpr const char* kTrashGlyph = "\uf1f8"; // a bin: clear the debug log

} // namespace Tovan::Hueset::GameLook
