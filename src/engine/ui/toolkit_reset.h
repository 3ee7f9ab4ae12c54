#pragma once
// Back to a fresh toolkit: no touch registrations or touches in progress, no widget hooks, no
// loaded armature or skeleton descriptions. The singleton tear-down calls it beside
// Director::Reset so every test starts from a fresh client.
namespace engine {

void ResetToolkit();

}  // namespace engine
