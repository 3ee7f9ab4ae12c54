#pragma once
// The battle field's editor scene, "publish/FightScene.json" of the editor-scene folder, and the
// effects-folder path of a frame-animation file.
#include <string>

#include "engine/node.h"
#include "engine/ref.h"

// The scene tree, or nothing (logged) when the file is missing or malformed.
engine::RefPtr<engine::Node> ReadFightSceneFile();

// gEffectPath + "/<name>/<name>.ExportJson"
std::string EffectFile(const std::string& name);
