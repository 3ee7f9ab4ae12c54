#pragma once
// The titled error box of the replies that show one: the error-code row's description as the
// title and its tips as the text, in the shared box.
#include "engine/value.h"

void ShowTitledErrorBox(const engine::Value& code);
