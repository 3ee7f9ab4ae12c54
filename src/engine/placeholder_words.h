#pragma once
// The words the placeholder theme writes on missing art, and where: the words a picture carries
// in its art (a currency icon's name, a sign's cross), the id or name on an icon tile, a stand-in
// figure's name plate. The window writes them by these decisions, and the checks that judge a
// screen as the window draws it read the same ones, so words cut short or covered in the window
// are cut short or covered for the checks too.
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/placeholder_look.h"

namespace engine {

class Node;

// The words that a picture or an effect shows in its art (a victory banner, a position mark, a
// currency icon...), which its placeholder writes on itself so the player can still read them;
// empty for one that carries none. One table, by the file's or the effect's base name.
std::string_view PictureWords(std::string_view name);
// Words that a picture's art carries and the design tables name (an activity dungeon's banner
// carries the dungeon's title): the theme writes them as it writes those of its own table. A
// picture carries the same words wherever it is shown; empty words take them off.
void SetPictureWords(std::string_view name, std::string_view words);

// What an icon tile says it stands for, small along its top: an item's id (its file is named by
// it), or a card's picture name without its size mark; empty for any other icon. Where the
// tables gave the picture words (a card's name) the tile carries those, its id where they do
// not fit.
std::string IconCaption(std::string_view name);

// The least size, in design points, at which the theme writes words: smaller would not read.
inline constexpr float kLeastWordsSize = 8;

// Words as the theme writes them, in the node space of what carries them.
struct PlacedWords {
    std::string text;    // as written: the words, or the shorter form that fits
    Rect rect;           // the line's box
    float fontSize = 0;  // in node units
    bool whole = true;   // false: cut short (closed with "…"), or not written at all (empty text)
};

// Words on one line in `band`, at `fontSize` or smaller down to kLeastWordsSize, so that they fit
// the band's width. Where they do not fit even so, an item's id drops the name before its number
// ("special_40017" is written "40017") and anything else is cut short and closed with "…".
// `unitPoints`: the design points one node unit spans.
PlacedWords FitWords(std::string_view words, Rect band, float fontSize, float unitPoints, bool centred = true);

// The words the theme writes on a missing picture of `use` over `box` (node space); nothing for
// one it writes none on. `labelled`: a label standing on the picture says them instead. `own`:
// the words the drawing node carries (Node::SetArtWords), which stand in for the file's.
// `alongTop`: a picture's words stand in a line along its top edge instead of its middle.
std::optional<PlacedWords> WordsOfArt(std::string_view name, ArtUse use, Rect box, bool labelled, float unitPoints,
                                      std::string_view own = {}, bool alongTop = false);

// Whether a label with text stands over the middle of `box` (in `node`'s space): one of the
// node's children or of its siblings whose box holds that middle. Such a label says what the
// picture's words would say (a count strip at an icon's foot leaves the middle free).
bool LabelStandsOn(const Node& node, Rect box);

// A stand-in figure's name written on its plate (engine/anim/figure_parts.h places the plate), in
// the figure's own space.
PlacedWords FigureNameWords(std::string_view name, Rect plate, float unitPoints);

}  // namespace engine
