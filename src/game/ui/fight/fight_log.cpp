/*
 * Builds a scrolling battle report from a list of titled sections and takes it down again. Show
 * loads the panel and hands Init a copy of the report; InitUI then measures the whole text and
 * places bars and lines from the top down. ContentHeight and InitUI must apply the same row
 * heights, or the lines would not fit the container. Panel and popup hold each other until Destroy
 * drops the popup's side.
 */
#include "game/ui/fight/fight_log.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/language_reader.h"
#include "game/utils/utils.h"

namespace {

constexpr const char* kLayoutFile = "FightLog.json";
constexpr float kTitleBarWidth = 850;
constexpr float kTitleBarHeight = 46;
constexpr float kTitleFontSize = 24;
constexpr float kLineFontSize = 20;

// Falls back to the key text itself when the language table gives no string.
std::string L(const char* text) {
    engine::Value v = LanguageReader::Get(text);
    return v.is_string() ? v.get<std::string>() : std::string(text);
}

}  // namespace

const LayoutLookups& FightLogUI::Layout() {
    static const LayoutLookups kLayout{"FightLog", kLayoutFile, {
        {"scrollLog", "ScrollView"},
        {"sliderList", "Slider"},
        {"btnOk", "Button"},
    }};
    return kLayout;
}

FightLogUI* FightLogUI::Show(engine::Node& parent, const std::vector<FightLogItem>& report, int zOrder) {
    auto panel = engine::LoadLayout(kLayoutFile);
    if (!panel) {
        engine::LogError("FightLog: {} could not be built; no report shows", kLayoutFile);
        return nullptr;
    }
    auto popup = std::make_shared<FightLogUI>();
    popup->Init(panel, report);
    // The panel holds its popup; the popup lets go of the panel when it is closed.
    panel->UserData() = popup;
    parent.AddChild(panel, zOrder);
    // The panel owns the popup, so the returned pointer is good only while the panel lives.
    return popup.get();
}

void FightLogUI::Init(engine::RefPtr<engine::Widget> panel, std::vector<FightLogItem> report) {
    BasicUI::Init(std::move(panel));
    tFightLogData = std::move(report);
    InitUI();
    InitEvents();
}

// Counts each byte that is not a UTF-8 continuation byte (10xxxxxx): a Chinese character of three
// bytes adds one, so 我方 is 6 bytes but length 2.
std::size_t FightLogUI::Utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// Works in one pass, so text just written is not looked at again: with labels A and B, "A hits B"
// becomes "B hits A", where two replacements in a row would leave the same label twice. The empty
// checks matter because an empty label matches everywhere and would never advance i.
std::string FightLogUI::SwapLabels(std::string_view line, std::string_view a, std::string_view b) {
    std::string out;
    for (std::size_t i = 0; i < line.size();) {
        if (!a.empty() && line.compare(i, a.size(), a) == 0) {
            out += b;
            i += a.size();
        } else if (!b.empty() && line.compare(i, b.size(), b) == 0) {
            out += a;
            i += b.size();
        } else {
            out += line[i++];
        }
    }
    return out;
}

float FightLogUI::ContentHeight(const std::vector<FightLogItem>& report) {
    float h = kBottomMargin;
    for (const auto& item : report) {
        h += TITLE_POSITION_OFFSET;
        for (const auto& line : item.content) {
            h += Utf8Length(line) > kWrapThreshold ? 2 * CONTENT_POSITION_OFFSET : CONTENT_POSITION_OFFSET;
        }
    }
    return h;
}

void FightLogUI::InitUI() {
    scrollLog = engine::FindWidget<engine::ScrollView>(*rootPanel, "scrollLog", kLayoutFile);
    sliderList = engine::FindWidget<engine::Slider>(*rootPanel, "sliderList", kLayoutFile);
    btnOk = engine::FindWidget<engine::Button>(*rootPanel, "btnOk", kLayoutFile);
    // A short report starts at the top of the view rather than at the bottom of a taller container.
    const float height = std::max(ContentHeight(tFightLogData), scrollLog->GetContentSize().height);
    const bool swap = gDataMgr && gDataMgr->GetUserinfo().isDefenseReplay;
    const std::string own = L("我方");
    const std::string enemy = L("敌方");
    // h is the distance used up from the top, and height - h the lower edge of the current row.
    // With a height of 400, a title sits at 350 and a short line after it at 320.
    float h = 0;
    engine::Color3 colour = kOwnColour;
    for (const auto& item : tFightLogData) {
        h += TITLE_POSITION_OFFSET;
        AddTitle(item.title, height - h);
        for (const auto& raw : item.content) {
            // Measured on the text before the labels are exchanged, as ContentHeight does, so that
            // both agree on the rows.
            const bool wrapped = Utf8Length(raw) > kWrapThreshold;
            h += wrapped ? 2 * CONTENT_POSITION_OFFSET : CONTENT_POSITION_OFFSET;
            const std::string line = swap ? SwapLabels(raw, own, enemy) : raw;
            // The own label is tested first, so a line naming both sides gets the own colour. The
            // colour also carries over from one section to the next.
            if (line.find(own) != std::string::npos) {
                colour = kOwnColour;
            } else if (line.find(enemy) != std::string::npos) {
                colour = kEnemyColour;
            }
            AddLine(line, height - h, wrapped, colour);
        }
    }
    scrollLog->SetInnerContainerSize({scrollLog->GetContentSize().width, height});
    // The flag holds for every report of the replayed battle; leaving the battle resets it.
    if (gUtils) gUtils->SetupScrollIndicator(scrollLog, sliderList, false);
}

// The bar is placed by its centre, hence the half height added to bottom. At 46 high in a row of
// 50, it leaves 4 free above it.
void FightLogUI::AddTitle(const std::string& title, float bottom) {
    auto bar = engine::MakeRef<engine::ImageView>();
    bar->LoadTexture(gImagesPath + "/fight/war_bg_orange.png");
    bar->SetScale9Enabled(true);
    bar->SetCapInsets({{43, 14}, {12, 20}});
    bar->SetContentSize({kTitleBarWidth, kTitleBarHeight});
    bar->SetPosition(0.5f * scrollLog->GetContentSize().width, bottom + 0.5f * kTitleBarHeight);
    bar->SetName("titleBar");
    auto label = engine::MakeRef<engine::Label>();
    label->SetFontSize(kTitleFontSize);
    label->SetAnchorPoint({0.5f, 0.5f});
    label->SetTextDirect(title);
    label->SetPosition(bar->FromCorner({0.5f * kTitleBarWidth, 0.5f * kTitleBarHeight}));
    label->SetName("lblTitle");
    bar->AddChild(label);
    scrollLog->AddChild(bar);
}

void FightLogUI::AddLine(const std::string& text, float bottom, bool wrapped, engine::Color3 colour) {
    auto label = engine::MakeRef<engine::Label>();
    label->SetFontSize(kLineFontSize);
    label->SetAnchorPoint({0, 0});
    label->SetTextVerticalAlignment(1);
    // Only a wrapped line gets a fixed area, as tall as the two rows reserved for it.
    if (wrapped) label->SetTextAreaSize({0.9f * scrollLog->GetContentSize().width, 2 * CONTENT_POSITION_OFFSET});
    label->SetTextDirect(text);
    label->SetColor(colour);
    label->SetPosition(kLineIndent, bottom);
    label->SetName("lblLine");
    scrollLog->AddChild(label);
}

void FightLogUI::InitEvents() {
    btnOk->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
        if (type != engine::TouchEventType::Ended || !rootPanel) return;
        // Destroy clears rootPanel during the removal, and the panel holds this popup, so the
        // local reference keeps both alive until the call returns.
        engine::RefPtr<engine::Widget> keep = rootPanel;
        keep->RemoveFromParent(true);
    });
}

void FightLogUI::Destroy() {
    BasicUI::Destroy();
    engine::LogInfo("FightLog Destroy");
    // Breaks the panel -> popup -> panel hold; the remover still holds the panel.
    rootPanel = nullptr;
}
