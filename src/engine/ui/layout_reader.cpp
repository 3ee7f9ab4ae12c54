/*
 * Turns a layout's JSON into a tree of widgets. LoadLayout reads and parses the text, BuildTree
 * sets up one Context for the whole build, and BuildWidget recurses from "root": it finds the
 * maker for the type, reads the shared and then the type's own properties, adds the children and
 * lays out panels. A failure anywhere comes back as false or null through all the callers, so a
 * tree is either complete or dropped, and the Context carries the message. The post-load hook and
 * the observer run only in LoadLayout, on a finished tree.
 */
#include "engine/ui/layout_reader.h"

#include <functional>
#include <map>

#include "engine/log.h"
#include "engine/resource_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_observer.h"
#include "engine/ui/layout_props.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_view.h"

namespace engine {

using namespace layout;

namespace {

// Deeper trees are refused: no screen nests that far, and a hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// Declared ahead because Make calls it and its body stands further down.
bool ReadCommon(Context& c, const Value& o, Widget& w);
bool ReadLayoutParameter(Context& c, const Value& o, Widget& w);

// Reads every key into locals before the first setter, so a bad value leaves the panel as it was.
// ReadScroll and the PageView entry use it too, as those widgets are panels.
bool ReadPanelLook(Context& c, const Value& o, Panel& p) {
    Color3 color{255, 255, 255};
    Color3 endColor{0, 0, 0};
    // Noted apart from the colour, since after reading, an absent key and a given black look the
    // same. Only a given end colour is passed on.
    bool shaded = o.contains("backgroundEndColor");
    // A background colour without "backgroundOpacity" is set with opacity 0.
    float opacity = 0;
    std::string image;
    ImageKind kind = ImageKind::File;
    bool scale9 = false, clipping = p.IsClippingEnabled();
    Rect insets;
    int type = 0;
    bool ok = ReadColor(c, o, "backgroundColor", color) && ReadColor(c, o, "backgroundEndColor", endColor) &&
              ReadNumber(c, o, "backgroundOpacity", opacity) &&
              ReadImage(c, o, "backgroundImage", image, kind) && ReadBool(c, o, "backgroundScale9", scale9) &&
              ReadRect(c, o, "capInsets", insets) && ReadBool(c, o, "clipping", clipping) &&
              ReadChoice(c, o, "layoutType", {"absolute", "linearVertical", "linearHorizontal", "relative"}, type);
    if (!ok) return false;
    p.SetBackGroundColor(color);
    // Unlike the widget's own "opacity", which ReadCommon refuses outside 0 to 255, this one is
    // pulled into range: 300 becomes 255 and -5 becomes 0.
    p.SetBackGroundColorOpacity(static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 255.0f)));
    if (shaded) p.SetBackGroundEndColor(endColor);
    if (!image.empty()) p.SetBackGroundImage(image, kind);
    p.SetBackGroundImageScale9Enabled(scale9);
    p.SetBackGroundImageCapInsets(insets);
    p.SetClippingEnabled(clipping);
    // The cast relies on the words above standing in the order of LayoutType's values:
    // "linearVertical" is index 1.
    p.SetLayoutType(static_cast<LayoutType>(type));
    return true;
}

bool ReadButton(Context& c, const Value& o, Button& b) {
    std::string normal, pressed, disabled, title, font;
    ImageKind kn = ImageKind::File, kp = kn, kd = kn;
    bool scale9 = false, bright = true;
    Rect insets;
    // Font size and title colour start from the button's own values, so absent keys keep them. The
    // images, title and font start empty and are set even when the keys are absent.
    float size = b.GetTitleFontSize();
    Color3 color = b.GetTitleColor();
    bool ok = ReadImage(c, o, "normal", normal, kn) && ReadImage(c, o, "pressed", pressed, kp) &&
              ReadImage(c, o, "disabled", disabled, kd) && ReadBool(c, o, "scale9", scale9) &&
              ReadRect(c, o, "capInsets", insets) && ReadText(c, o, "title", title) &&
              ReadText(c, o, "titleFont", font) && ReadNumber(c, o, "titleFontSize", size) &&
              ReadColor(c, o, "titleColor", color) && ReadBool(c, o, "bright", bright);
    if (!ok) return false;
    b.LoadTextureNormal(normal, kn);
    b.LoadTexturePressed(pressed, kp);
    b.LoadTextureDisabled(disabled, kd);
    b.SetScale9Enabled(scale9);
    b.SetCapInsets(insets);
    b.SetTitleTextDirect(title);
    b.SetTitleFontNameDirect(font);
    b.SetTitleFontSize(size);
    b.SetTitleColor(color);
    // ReadCommon has already called SetEnabled, so "bright", true when absent, is set after it.
    b.SetBright(bright);
    return true;
}

bool ReadCheckBox(Context& c, const Value& o, CheckBox& b) {
    std::string bg, sel, cross, dis;
    ImageKind k1 = ImageKind::File, k2 = k1, k3 = k1, k4 = k1;
    bool state = false;
    bool ok = ReadImage(c, o, "background", bg, k1) && ReadImage(c, o, "selected", sel, k2) &&
              ReadImage(c, o, "cross", cross, k3) && ReadImage(c, o, "disabled", dis, k4) &&
              ReadBool(c, o, "selectedState", state);
    if (!ok) return false;
    b.LoadTextures(bg, sel, cross, dis, k1);
    // The box is unticked unless "selectedState" says otherwise.
    b.SetSelectedState(state);
    return true;
}

// Runs after ReadCommon, so a size given in the layout is already on the widget when the image is
// loaded.
bool ReadImageView(Context& c, const Value& o, ImageView& v) {
    std::string image;
    ImageKind kind = ImageKind::File;
    bool scale9 = false;
    Rect insets;
    if (!(ReadImage(c, o, "image", image, kind) && ReadBool(c, o, "scale9", scale9) &&
          ReadRect(c, o, "capInsets", insets))) {
        return false;
    }
    v.LoadTexture(image, kind);
    v.SetScale9Enabled(scale9);
    v.SetCapInsets(insets);
    return true;
}

bool ReadLabel(Context& c, const Value& o, Label& l) {
    std::string text, font;
    float size = l.GetFontSize();
    int h = 0, v = 0;
    Size area;
    bool ok = ReadText(c, o, "text", text) && ReadText(c, o, "font", font) && ReadNumber(c, o, "fontSize", size) &&
              ReadInt(c, o, "hAlign", h) && ReadInt(c, o, "vAlign", v) && ReadSize(c, o, "textArea", area);
    if (!ok) return false;
    // Either alignment out of range is reported under "hAlign", so a message naming that key may
    // be about "vAlign": h = 1, v = 3 ends here.
    if (h < 0 || h > 2 || v < 0 || v > 2) return c.Fail("hAlign", "0, 1 or 2 (and so must vAlign)");
    l.SetFontNameDirect(font);
    l.SetFontSize(size);
    l.SetTextHorizontalAlignment(h);
    l.SetTextVerticalAlignment(v);
    l.SetTextAreaSize(area);
    // The text goes in last, once font, size, alignment and area are in place.
    l.SetTextDirect(text);
    return true;
}

bool ReadAtlas(Context& c, const Value& o, AtlasLabel& a) {
    std::string value, map, start = "0";
    float w = 0, h = 0;
    if (!(ReadText(c, o, "string", value) && ReadText(c, o, "charMap", map) && ReadNumber(c, o, "itemWidth", w) &&
          ReadNumber(c, o, "itemHeight", h) && ReadText(c, o, "startChar", start))) {
        return false;
    }
    // The map is read as plain text, so the image base is put in front here: "digits.png" under
    // "res/layout" becomes "res/layout/digits.png". An empty name is passed on empty.
    a.SetProperty(value, map.empty() ? map : c.imageBase + "/" + map, w, h, start);
    return true;
}

bool ReadBitmap(Context& c, const Value& o, BitmapLabel& b) {
    std::string fnt, text;
    if (!(ReadText(c, o, "fnt", fnt) && ReadText(c, o, "text", text))) return false;
    // The font name is used as written, with no image base, and is left unset when absent or
    // empty.
    if (!fnt.empty()) b.SetFntFile(fnt);
    b.SetText(text);
    return true;
}

bool ReadLoadingBar(Context& c, const Value& o, LoadingBar& b) {
    std::string image;
    ImageKind kind = ImageKind::File;
    int dir = 0;
    float percent = b.GetPercent();
    if (!(ReadImage(c, o, "image", image, kind) && ReadChoice(c, o, "direction", {"left", "right"}, dir) &&
          ReadNumber(c, o, "percent", percent))) {
        return false;
    }
    b.LoadTexture(image, kind);
    // "left" is 0 and "right" is 1, so LoadingBar::Direction must number them the same way.
    b.SetDirection(static_cast<LoadingBar::Direction>(dir));
    b.SetPercent(percent);
    return true;
}

bool ReadSlider(Context& c, const Value& o, Slider& s) {
    std::string bar, progress, n, p, d;
    ImageKind k1 = ImageKind::File, k2 = k1, k3 = k1, k4 = k1, k5 = k1;
    // Whole numbers only, as ReadInt reads it: 50.5 is an error here, while a loading bar accepts
    // it.
    int percent = 0;
    if (!(ReadImage(c, o, "bar", bar, k1) && ReadImage(c, o, "progressBar", progress, k2) &&
          ReadImage(c, o, "ballNormal", n, k3) && ReadImage(c, o, "ballPressed", p, k4) &&
          ReadImage(c, o, "ballDisabled", d, k5) && ReadInt(c, o, "percent", percent))) {
        return false;
    }
    s.LoadBarTexture(bar, k1);
    s.LoadProgressBarTexture(progress, k2);
    s.LoadSlidBallTextures(n, p, d, k3);
    s.SetPercent(percent);
    return true;
}

bool ReadTextField(Context& c, const Value& o, TextField& t) {
    std::string placeholder, text, font;
    float size = t.GetFontSize();
    // Giving "maxLength" alone does not switch the limit on; "maxLengthEnabled" has to be true as
    // well.
    bool maxOn = false, password = false;
    int max = t.GetMaxLength();
    if (!(ReadText(c, o, "placeholder", placeholder) && ReadText(c, o, "text", text) &&
          ReadText(c, o, "font", font) && ReadNumber(c, o, "fontSize", size) &&
          ReadBool(c, o, "maxLengthEnabled", maxOn) && ReadInt(c, o, "maxLength", max) &&
          ReadBool(c, o, "password", password))) {
        return false;
    }
    t.SetPlaceHolder(placeholder);
    t.SetFontName(font);
    t.SetFontSize(size);
    t.SetMaxLengthEnabled(maxOn);
    t.SetMaxLength(max);
    t.SetPasswordEnabled(password);
    // Set after the length limit and the password mode, so that both are in force when the text
    // arrives.
    t.SetText(text);
    return true;
}

// ReadPanelLook already changes the view before the remaining keys are read. A failure after it
// leaves the view half set, which does no harm because Make then drops the widget.
bool ReadScroll(Context& c, const Value& o, ScrollView& s) {
    int dir = 0;
    bool bounce = s.IsBounceEnabled();
    // Starts from the container's present size, taken after ReadCommon has applied the view's own
    // size.
    Size inner = s.GetInnerContainerSize();
    if (!(ReadPanelLook(c, o, s) && ReadChoice(c, o, "direction", {"vertical", "horizontal", "both"}, dir) &&
          ReadBool(c, o, "bounce", bounce) && ReadSize(c, o, "innerSize", inner))) {
        return false;
    }
    s.SetDirection(static_cast<ScrollDirection>(dir));
    s.SetBounceEnabled(bounce);
    s.SetInnerContainerSize(inner);
    // Has to follow the inner size, since where the top lies depends on it.
    s.JumpToTop();
    return true;
}

bool ReadList(Context& c, const Value& o, ListView& l) {
    float margin = 0;
    // The default is the enum's own number while a word gives its index in the list below, so the
    // two must share one numbering. Adding or moving a gravity means changing both.
    int gravity = static_cast<int>(ListGravity::CenterHorizontal);
    if (!(ReadScroll(c, o, l) && ReadNumber(c, o, "itemMargin", margin) &&
          ReadChoice(c, o, "gravity",
                     {"left", "right", "centerHorizontal", "top", "bottom", "centerVertical"}, gravity))) {
        return false;
    }
    l.SetItemsMargin(margin);
    l.SetGravity(static_cast<ListGravity>(gravity));
    return true;
}

// Makes a widget of a type and reads that type's own properties.
using TypeReader = std::function<RefPtr<Widget>(Context&, const Value&)>;

// Wraps a reader for T in a maker. The shared properties go on first, so the type's reader can
// start from them or override them; if either step fails, the half-set widget is released on
// return.
template <typename T, typename F>
TypeReader Make(F read) {
    return [read](Context& c, const Value& o) -> RefPtr<Widget> {
        auto w = MakeRef<T>();
        if (!ReadCommon(c, o, *w) || !read(c, o, *w)) return nullptr;
        return w;
    };
}

// Built on first use and kept for the whole run. The keys are the "type" words of the layouts,
// matched exactly, so "button" is not found. A new widget type needs a row here, with a reader
// taking the context, the JSON object and the widget.
const std::map<std::string, TypeReader, std::less<>>& TypeReaders() {
    static const std::map<std::string, TypeReader, std::less<>> kReaders{
        {"Panel", Make<Panel>(ReadPanelLook)},
        {"Button", Make<Button>(ReadButton)},
        {"CheckBox", Make<CheckBox>(ReadCheckBox)},
        {"ImageView", Make<ImageView>(ReadImageView)},
        {"Label", Make<Label>(ReadLabel)},
        {"LabelAtlas", Make<AtlasLabel>(ReadAtlas)},
        {"LabelBMFont", Make<BitmapLabel>(ReadBitmap)},
        {"LoadingBar", Make<LoadingBar>(ReadLoadingBar)},
        {"Slider", Make<Slider>(ReadSlider)},
        {"TextField", Make<TextField>(ReadTextField)},
        {"ScrollView", Make<ScrollView>(ReadScroll)},
        {"ListView", Make<ListView>(ReadList)},
        {"PageView", Make<PageView>([](Context& c, const Value& o, PageView& p) { return ReadPanelLook(c, o, p); })},
    };
    return kReaders;
}

bool ReadCommon(Context& c, const Value& o, Widget& w) {
    // Anchor and touch start from what the widget's constructor chose, because the defaults differ
    // by type: a PageView turns touch on. Most other settings start from fixed values, such as
    // visible and opacity 255.
    Vec2 pos, anchor = w.GetAnchorPoint(), percent, scale{1, 1};
    Size size;
    float rotation = 0, opacity = 255, uniform = 0;
    bool flipX = false, flipY = false, visible = true, touch = w.IsTouchEnabled(), enabled = true;
    int tag = Node::kNoTag, z = 0;
    Color3 color;
    const Value* s = Find(o, "scale");
    // One number scales both axes and a pair sets them apart: 0.5 gives (0.5, 0.5), [1, 2] gives x
    // 1 and y 2. An absent key takes the number branch, which succeeds and leaves (1, 1). As this
    // runs before the chain below, a bad scale is reported ahead of any other bad key.
    bool scaleOk = !s || s->is_number() ? ReadNumber(c, o, "scale", uniform) : ReadVec2(c, o, "scale", scale);
    // The chain stops at the first bad key. ReadLayoutParameter stands last because it writes to
    // the widget itself, while the others fill locals.
    bool ok = ReadInt(c, o, "tag", tag) && ReadVec2(c, o, "position", pos) && ReadSize(c, o, "size", size) &&
              ReadVec2(c, o, "anchor", anchor) && ReadVec2(c, o, "sizePercent", percent) && scaleOk &&
              ReadNumber(c, o, "rotation", rotation) && ReadBool(c, o, "flipX", flipX) &&
              ReadBool(c, o, "flipY", flipY) && ReadBool(c, o, "visible", visible) &&
              ReadBool(c, o, "touchEnabled", touch) && ReadBool(c, o, "enabled", enabled) &&
              ReadNumber(c, o, "opacity", opacity) && ReadColor(c, o, "color", color) &&
              ReadInt(c, o, "zOrder", z) && ReadLayoutParameter(c, o, w);
    if (!ok) return false;
    // Checked before the cast to a byte below, which is undefined for a number out of range.
    if (opacity < 0 || opacity > 255) return c.Fail("opacity", "a number from 0 to 255");
    if (s && s->is_number()) scale = {uniform, uniform};
    w.SetTag(tag);
    // without a size, image widgets take their image's
    if (Find(o, "size")) w.SetSize(size);
    w.SetPosition(pos);
    w.SetAnchorPoint(anchor);
    // Called only when the key is there, so that a widget with a plain "size" is not given a
    // percentage it did not ask for.
    if (Find(o, "sizePercent")) w.SetSizePercent(percent);
    w.SetScale(scale.x, scale.y);
    w.SetRotation(rotation);
    w.SetFlipX(flipX);
    w.SetFlipY(flipY);
    w.SetVisible(visible);
    w.SetTouchEnabled(touch);
    w.SetEnabled(enabled);
    w.SetOpacity(static_cast<std::uint8_t>(opacity));
    w.SetColor(color);
    // AddChildren reads this order and the tag back from the child and passes them on when it
    // attaches it.
    w.SetLocalZOrder(z);
    return true;
}

// Without the key the widget keeps the parameter it has. Within the object each key may be absent,
// giving kind "linear", gravity and align "none" and margins of 0.
bool ReadLayoutParameter(Context& c, const Value& o, Widget& w) {
    const Value* p = Find(o, "layoutParameter");
    if (!p) return true;
    if (!p->is_object()) return c.Fail("layoutParameter", "an object");
    auto param = std::make_shared<LayoutParameter>();
    int kind = 0, gravity = 0, align = 0;
    Rect r{{0, 0}, {0, 0}};  // margins as [left, top, right, bottom]
    bool ok = ReadChoice(c, *p, "kind", {"linear", "relative"}, kind) &&
              ReadChoice(c, *p, "gravity",
                         {"none", "left", "top", "right", "bottom", "centerVertical", "centerHorizontal"}, gravity) &&
              ReadChoice(c, *p, "align",
                         {"none", "topLeft", "topCenter", "topRight", "centerLeft", "center", "centerRight",
                          "bottomLeft", "bottomCenter", "bottomRight"},
                         align) &&
              ReadRect(c, *p, "margin", r);
    if (!ok) return false;
    param->kind = static_cast<LayoutParameter::Kind>(kind);
    param->gravity = static_cast<LinearGravity>(gravity);
    param->align = static_cast<RelativeAlign>(align);
    // The rectangle is only a carrier for four numbers, so width and height hold the right and
    // bottom margins: [5, 10, 15, 20] means left 5, top 10, right 15, bottom 20.
    param->margin = {r.origin.x, r.origin.y, r.size.width, r.size.height};
    w.SetLayoutParameter(std::move(param));
    return true;
}

RefPtr<Widget> BuildWidget(Context& c, const Value& o);

// Each child is built whole, with its own children, before it is attached. They go in by list
// order, which sets the order of list items and pages.
bool AddChildren(Context& c, const Value& o, Widget& parent) {
    const Value* kids = Find(o, "children");
    if (!kids) return true;
    if (!kids->is_array()) return c.Fail("children", "a list");
    for (const auto& k : *kids) {
        RefPtr<Widget> child = BuildWidget(c, k);
        if (!child) return false;
        // The order of these tests matters: a ListView is also a ScrollView, and ScrollView and
        // PageView are also Panels. Testing Panel first would catch them all and pass by
        // PushBackCustomItem and AddPage, which take the child their own way.
        if (auto* list = dynamic_cast<ListView*>(&parent)) {
            list->PushBackCustomItem(child);
        } else if (auto* pages = dynamic_cast<PageView*>(&parent)) {
            pages->AddPage(child);
        } else if (auto* scroll = dynamic_cast<ScrollView*>(&parent)) {
            scroll->AddChild(child, child->GetLocalZOrder(), child->GetTag());
        } else if (auto* panel = dynamic_cast<Panel*>(&parent)) {
            panel->AddChild(child, child->GetLocalZOrder(), child->GetTag());
        } else {
            parent.AddChild(child, child->GetLocalZOrder(), child->GetTag());
        }
    }
    return true;
}

// A list view's "itemModel": the template its default items are cloned from, not an item.
bool ReadItemModel(Context& c, const Value& o, Widget& w) {
    const Value* m = Find(o, "itemModel");
    if (!m) return true;
    auto* list = dynamic_cast<ListView*>(&w);
    if (!list) return c.Fail("itemModel", "given on list views only");
    // The model is built like a child, so it counts as a level of nesting and its name joins the
    // path in messages, but it is handed over without being added to the children.
    RefPtr<Widget> model = BuildWidget(c, *m);
    if (!model) return false;
    list->SetItemModel(model);
    return true;
}

// Builds one widget with all below it. The path and depth in the context grow on entry and are put
// back only on success; after a failure nothing more is read, and the path still names the widget
// at fault.
RefPtr<Widget> BuildWidget(Context& c, const Value& o) {
    std::string parentPath = c.path;
    auto name = GetString(o, "name");
    auto type = GetString(o, "type");
    // A child "ok" of "login" becomes "login/ok". A nameless one shows as "?", so the error that
    // follows can still say where it is.
    c.path = parentPath.empty() ? name.value_or("?") : parentPath + "/" + name.value_or("?");
    if (!o.is_object() || !name) {
        c.Fail("name", "present on every widget");
        return nullptr;
    }
    // The root counts as 1, so a widget at depth 64 is built and one at 65 is refused.
    if (++c.depth > kMaxDepth) {
        c.Fail("children", "nested at most " + std::to_string(kMaxDepth) + " deep");
        return nullptr;
    }
    const auto& readers = TypeReaders();
    // A missing type is treated like an unknown one and is shown as "" in the message.
    auto it = type ? readers.find(*type) : readers.end();
    if (it == readers.end()) {
        c.Fail("type", "a known widget type, not \"" + type.value_or("") + "\"");
        return nullptr;
    }
    RefPtr<Widget> w = it->second(c, o);
    if (!w) return nullptr;
    w->SetName(*name);
    // Children come after the widget's own properties, which adding them may use: a PageView
    // places its pages by its width.
    if (!AddChildren(c, o, *w) || !ReadItemModel(c, o, *w)) return nullptr;
    // Runs once all children are in. As they were built first, inner panels are laid out before
    // the outer one.
    if (auto* panel = dynamic_cast<Panel*>(w.Get())) panel->DoLayout();
    c.path = parentPath;
    --c.depth;
    return w;
}

// Set by tests only; the game never watches its own loads.
std::function<void(std::string_view, Widget&)>& LayoutOpenedObserver() {
    static std::function<void(std::string_view, Widget&)> observer;
    return observer;
}

}  // namespace

LayoutReader& LayoutReader::Instance() {
    static LayoutReader reader;
    return reader;
}

RefPtr<Widget> LayoutReader::BuildTree(const Value& doc, std::string_view fileName, std::string& error) const {
    Context c{std::string(fileName), {}, {}, imageBase_};
    const Value* root = Find(doc, "root");
    RefPtr<Widget> tree;
    if (!root) {
        c.error = "layout " + c.file + ": no \"root\" widget";
    } else {
        tree = BuildWidget(c, *root);
    }
    // Written on success too, so a text left over from an earlier call is cleared.
    error = c.error;
    return tree;
}

RefPtr<Widget> LayoutReader::LoadLayout(std::string_view fileName) {
    // The search list holds the layout folders themselves (the update folder's first), so the
    // name is looked up as the screens give it.
    std::string error;
    auto text = ReadResourceText(fileName, &error);
    std::optional<Value> doc;
    if (text) doc = ParseJson(*text, &error);
    if (!doc) {
        // Read and parse errors do not name the layout, so the name is added here. Messages from
        // BuildTree already begin with it and are logged as they are.
        LogError("layout {}: {}", fileName, error);
        return nullptr;
    }
    RefPtr<Widget> tree = BuildTree(*doc, fileName, error);
    if (!tree) {
        LogError("{}", error);
        return nullptr;
    }
    if (const auto& hook = GetUiHooks().afterLayoutLoad) hook(*tree);
    // Told last, so the observer sees the tree with the hook's changes.
    if (const auto& told = LayoutOpenedObserver()) told(fileName, *tree);
    return tree;
}

RefPtr<Widget> LoadLayout(std::string_view fileName) { return LayoutReader::Instance().LoadLayout(fileName); }

// Replaces the observer before it. Passing an empty function turns the watching off, since
// LoadLayout tests it before the call.
void SetLayoutOpenedObserver(std::function<void(std::string_view fileName, Widget& tree)> observer) {
    LayoutOpenedObserver() = std::move(observer);
}

}  // namespace engine
