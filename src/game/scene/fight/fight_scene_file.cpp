/*
 * Loads the field's editor scene and builds effect paths in which the name serves as both folder
 * and file.
 */
#include "game/scene/fight/fight_scene_file.h"

#include "engine/editor_scene.h"
#include "game/common/path_cfg.h"

engine::RefPtr<engine::Node> ReadFightSceneFile() { return engine::LoadEditorScene("publish/FightScene.json"); }

std::string EffectFile(const std::string& name) { return gEffectPath + "/" + name + "/" + name + ".ExportJson"; }
