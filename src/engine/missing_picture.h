#pragma once
// The size of a picture that is not there. The game ships without its pictures, so a missing one
// takes the size of what it is for, read from its file's name and folder: a red point is a small
// dot, a sign a small mark, an item, card or equipment icon a tile, a card's photo a tall
// picture, a path line a thin strip, anything else the neutral placeholder size. The node tree
// holds this size (a sprite's content size, the size an image view adopts), the hit test reads
// it and the window draws the placeholder in exactly that box, so tests and players see one
// geometry. A size given by code, a layout or a table (a texture rectangle) always wins.
//
// The words a name is read by live here once: the window's placeholder theme draws each missing
// picture by the same words that gave it its size.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace engine {

Size MissingPictureSize(std::string_view name);

// A picture's name in lower case: the whole, the folder before the file (with its slash) and the
// file's base name without its extension.
struct PictureName {
    std::string base, folder, full;
};
PictureName ReadPictureName(std::string_view name);

bool NameHas(const std::string& s, std::string_view part);
bool NameHasAny(const std::string& s, std::initializer_list<std::string_view> parts);

// What a missing picture's name says it is for.
bool IsBattleMapArt(const PictureName& n);   // a battle map (a compressed texture or a maps/ file)
bool IsGlowArt(const PictureName& n);        // a glow or foreground decoration
bool IsClearArt(const PictureName& n);       // a see-through stand-in (a touch area, an empty slot's filler)
bool IsWakeStarArt(const PictureName& n);    // one of a card's awakening stars
bool IsRedPointArt(const PictureName& n);    // a red point
bool InIconFolder(const PictureName& n);     // the item, card and equipment pictures' folders
bool IsIconFrameArt(const PictureName& n);   // the rim laid over an icon
bool IsIconArt(const PictureName& n);        // an icon, or (IsIconPanelArt) the panel behind one
bool IsIconPanelArt(const PictureName& n);   // of an icon's names: a background, not a frame's tile
bool IsLineArt(const PictureName& n);        // a path line
bool IsBarArt(const PictureName& n);         // a bar or slider
bool IsMarkArt(const PictureName& n);        // a small sign, a word picture
bool IsBackgroundArt(const PictureName& n);  // a background
bool IsSwitchArt(const PictureName& n);      // an on/off switch in one of its states ("..._on", "..._off")
bool IsSwitchOnArt(const PictureName& n);    // of a switch's pictures: the one showing it on
bool IsPlateArt(const PictureName& n);       // a call to act (tap to start) or a heading word on a plate

}  // namespace engine
