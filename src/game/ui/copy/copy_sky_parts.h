#pragma once
// What the sky-exploration screen's files share: its dialogs' layouts and layers, and small
// widget helpers.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/ref.h"
#include "engine/scheduler.h"
#include "engine/ui/widget.h"
#include "engine/script_error.h"
#include "engine/value.h"
#include "game/ui/copy/copy_sky.h"

namespace copy_sky {

inline constexpr const char* kLayout = "CopySkyUI.json";
inline constexpr const char* kChooseLayout = "CopySky_ChooseTimeUI.json";
inline constexpr const char* kQuickLayout = "CopySky_QuickComUI.json";
inline constexpr const char* kRewardLayout = "CopySky_ShowRewardUI.json";
inline constexpr const char* kSlotIcon = "slotIcon";
inline constexpr int kBlankZ = 20;
inline constexpr int kDialogZ = 30;
inline constexpr int kRewardColumns = 3;

// Element i of a table list entry; null when it has none.
engine::Value At(const engine::Value& list, std::size_t i);
void Usable(engine::Widget* w, bool on);
void ShowPanel(engine::Widget* w, bool show);
engine::RefPtr<engine::Widget> LoadOrThrow(const char* file);
// Takes a model widget out of its place, keeping it for the copies.
engine::RefPtr<engine::Widget> TakeOut(engine::Widget* w);

}  // namespace copy_sky

template <typename T>
T* CopySkyUI::W(const std::string& path) const {
    if (!root) throw engine::ScriptError("CopySky: no page to find '" + path + "' in");
    return engine::FindWidget<T>(*root, path, copy_sky::kLayout);
}
