#pragma once
// The placeholder theme: how a picture that is not there is drawn. The game ships without its
// pictures, so this is what a player sees; each missing picture is drawn by what it is for, read
// from what holds it (a button, a bar, a sprite...) and from its file's name and folder: buttons
// as bevelled buttons in the colour family of their name, backgrounds and panels as calm fills,
// item, card and equipment icons as rounded tiles with a quality rim, bars as bars, red points as
// dots, path lines as lines. Nothing carries its file name unless the labels are switched on
// (`--show-missing-art`, a debugging aid), and then every missing picture and every animation
// without art shows the name of what it stands for.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/placeholder_look.h"
#include "engine/placeholder_words.h"
#include "engine/ui/button.h"

namespace engine {
class Node;
class AnimationNode;
}

namespace engine::sdl {

class Painter;

// What a missing picture is for and how solid it draws are decided in the engine
// (engine/placeholder_look.h), where the checks of a screen read them too.
using engine::ArtHolder;
using engine::ArtUse;
using engine::ButtonFamilyColor;
using engine::ClassifyArt;

// One missing picture to draw.
struct MissingArt {
    std::string name;  // the file or frame name asked for
    ArtHolder holder = ArtHolder::Sprite;
    ButtonLook look = ButtonLook::Normal;
    // A label with text stands on the picture: the label says it, the picture's words stay off.
    bool labelled = false;
    // Words the drawing node carries in place of the file's (Node::SetArtWords).
    std::string words = {};
    bool wordsAlongTop = false;  // Node::ArtWordsAlongTop
};

// File-name labels on missing art (off by default).
void SetMissingArtLabels(bool on);
bool MissingArtLabels();

// Draws the missing picture over `box` (node space of `m`), tinted and faded like the picture.
void DrawMissingArt(Painter& p, const Affine& m, Rect box, const MissingArt& art, Color3 tint, std::uint8_t opacity);
// The groove of a bar whose picture is missing (drawn under its filled part).
void DrawBarTrack(Painter& p, const Affine& m, Rect box, Color3 tint, std::uint8_t opacity);
// A battle fighter (or another model given a stand-in) without art: a standing figure in its
// side's colour with its name, lunging and flashing while a skeleton plays "attack", shaking
// while it plays "attacked".
void DrawFighterFigure(Painter& p, const Affine& m, AnimationNode& model);
// A mark's halo without art: a warm glow around a box of `size` centred on the origin of `m`.
void DrawGlow(Painter& p, const Affine& m, Size size, Color3 tint, std::uint8_t opacity);

// The words pictures carry and where the theme writes them are decided in the engine
// (engine/placeholder_words.h), where the checks of a screen read them too.
using engine::PictureWords;

// Effects that point the player at something and so must be seen without their art.
enum class EffectMark {
    None,
    Ring,   // a ring around the node's box (or a fixed ring about its position)
    Arrow,  // an arrow whose tip is the node's position, pointing down before rotation
    Hand,   // a pointing hand whose fingertip is the node's position, the hand below it
    GoOn,   // a speech bubble's tap hint: a small triangle about the node's position, pointing down
};
// The guide's hand effect moves as the gesture it shows and plays no movement of its own; the
// same effect playing a movement is a bubble's tap hint.
EffectMark MarkOfEffect(std::string_view armatureName, std::string_view movement = {});
// Draws the mark of an effect without art in the node's space; `box` is its box there.
void DrawEffectMark(Painter& p, const Affine& m, EffectMark mark, Rect box, Color3 tint, std::uint8_t opacity);
// An effect without art that carries words (PictureWords): a plate with them about its position.
void DrawEffectWords(Painter& p, const Affine& m, Rect box, std::string_view words, Color3 tint, std::uint8_t opacity);

}  // namespace engine::sdl
