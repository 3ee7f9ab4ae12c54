#pragma once
// Editor scenes: node trees laid out in the scene editor and kept in our own JSON (the format is
// described in res/scenes/README.md). A scene is plain nodes, sprites, armatures and particle
// systems with tags; callers find their nodes with GetChildByTag on the root and below.
//
// Missing art does not fail a scene: a sprite without its image, an armature whose file is not
// there and a particle system without its description are the usual placeholders. A file that is
// not there, is not JSON or breaks the format gives nothing and one logged error naming the file
// and the node path ("scene publish/FightScene.json: node 'root/ownModels/#2': ...").
#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/ref.h"
#include "engine/value.h"

namespace engine {

// A fresh tree on every call from the file found through the search paths
// ("publish/FightScene.json" under the scene folder), or nothing after a logged error.
RefPtr<Node> LoadEditorScene(std::string_view file);

// The same from a parsed document; `file` only names it in the error. Nothing, with `error` set,
// for a document that breaks the format. Logs nothing itself.
RefPtr<Node> BuildEditorScene(const Value& doc, std::string_view file, std::string& error);

}  // namespace engine
