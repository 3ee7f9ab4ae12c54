#include "game/net/net_error_box.h"

#include "engine/log.h"
#include "game/net/net_neighbours.h"
#include "game/net/proto_def.h"

namespace {

std::string TextOf(const engine::Value* v) { return v != nullptr && v->is_string() ? v->get<std::string>() : std::string(); }

}  // namespace

void ShowTitledErrorBox(const engine::Value& code) {
    const auto number = engine::AsInt(code);
    const engine::Value* row = number ? Neighbours().ErrorCodeRow(*number) : nullptr;
    if (row == nullptr) {
        // No row to take the texts from: the code itself, so the player can report it.
        engine::LogWarn("net: no error-code row for {}", DumpJson(code));
        Neighbours().ShowMessageBoxWithTitle(number ? std::to_string(*number) : std::string(), "");
        return;
    }
    const engine::Value* description = engine::Find(*row, "description");
    // A row without a description (0) is titled with its short prompt, as its error text is.
    const std::string title = description != nullptr && description->is_string()
                                  ? description->get<std::string>()
                                  : TextOf(engine::Find(*row, "simplePrompt"));
    Neighbours().ShowMessageBoxWithTitle(TextOf(engine::Find(*row, "tips")), title);
}
