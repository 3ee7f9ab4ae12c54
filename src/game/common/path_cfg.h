#pragma once
// Folder names of the client's modules and resources, and the resource search order: the update
// folder's copies of the layout, scene and effect folders come before the shipped ones. Set once
// by Init during the game start.
#include <string>

extern std::string gScriptPath;
extern std::string gCommonPath;
extern std::string gUtilsPath;
extern std::string gUIPath;
extern std::string gScenePath;
extern std::string gDataPath;
extern std::string gNetPath;
extern std::string gSystemPath;
extern std::string gSDKPath;
extern std::string gCustomPath;
extern std::string gLocalStringPath;

extern std::string gResPath;
extern std::string gSoundsPath;
extern std::string gEffectPath;
extern std::string gCardsPath;
extern std::string gEquipsPath;
extern std::string gPropsPath;
extern std::string gCopysPath;
extern std::string gMapsPath;
extern std::string gRes_CSUIPath;
extern std::string gImagesPath;
extern std::string gFontsPath;
extern std::string gRes_CSScenePath;

namespace path_cfg {

void Init();

}  // namespace path_cfg
