/*
 * Builds folder names by joining them onto two roots, "game" and "res", then adds six of the
 * resulting folders to the engine's search list. The globals stay empty until Init runs. The steps
 * depend on each other, because the search folders are made from names that SetResourcePaths fills
 * in.
 */
#include "game/common/path_cfg.h"

#include "engine/file_utils.h"
#include "engine/log.h"

std::string gScriptPath;
std::string gCommonPath;
std::string gUtilsPath;
std::string gUIPath;
std::string gScenePath;
std::string gDataPath;
std::string gNetPath;
std::string gSystemPath;
std::string gSDKPath;
std::string gCustomPath;
std::string gLocalStringPath;

std::string gResPath;
std::string gSoundsPath;
std::string gEffectPath;
std::string gCardsPath;
std::string gEquipsPath;
std::string gPropsPath;
std::string gCopysPath;
std::string gMapsPath;
std::string gRes_CSUIPath;
std::string gImagesPath;
std::string gFontsPath;
std::string gRes_CSScenePath;

namespace path_cfg {
namespace {

// The root is assigned first because the other names copy its text at this moment; changing
// gScriptPath later does not move them.
void SetModulePaths() {
    gScriptPath = "game";
    gCommonPath = gScriptPath + "/common";
    gUtilsPath = gScriptPath + "/utils";
    gUIPath = gScriptPath + "/ui";
    gScenePath = gScriptPath + "/scene";
    gDataPath = gScriptPath + "/data";
    gNetPath = gScriptPath + "/net";
    gSystemPath = gScriptPath + "/system";
    gSDKPath = gScriptPath + "/sdk";
    gCustomPath = gScriptPath + "/custom";
}

void SetResourcePaths() {
    gResPath = "res";
    gSoundsPath = gResPath + "/sounds";
    gEffectPath = gResPath + "/effects";
    gCardsPath = gResPath + "/cards_res";
    gEquipsPath = gResPath + "/equips_res";
    gPropsPath = gResPath + "/props";
    // Both names point at the same folder, res/maps.
    gCopysPath = gResPath + "/maps";
    gMapsPath = gResPath + "/maps";
    // our layout files live in res/layout, the editor-made scenes in res/scenes
    gRes_CSUIPath = gResPath + "/layout";
    // Hangs below the layout folder, giving res/layout/images, so gRes_CSUIPath has to be set
    // before it.
    gImagesPath = gRes_CSUIPath + "/images";
    gFontsPath = gRes_CSUIPath + "/fonts";
    gRes_CSScenePath = gResPath + "/scenes";
}

// The order of the calls is the order of preference: the three update folders go in before their
// shipped counterparts, so a downloaded copy is found first.
void ExtendSearchOrder() {
    auto& files = engine::FileUtils::Shared();
    const std::string update = files.WritablePath() + "/" + std::string(engine::kUpdateFolderName) + "/";
    const std::string firstUpdatePath = update + gRes_CSUIPath;
    files.AddSearchPath(firstUpdatePath);
    files.AddSearchPath(update + gRes_CSScenePath);
    files.AddSearchPath(update + gEffectPath);
    files.AddSearchPath(gRes_CSScenePath);
    files.AddSearchPath(gRes_CSUIPath);
    files.AddSearchPath(gEffectPath);
    engine::LogInfo("update path {}", firstUpdatePath);
    engine::LogInfo("writable path {}", files.WritablePath());
}

}  // namespace

void Init() {
    SetModulePaths();
    SetResourcePaths();
    ExtendSearchOrder();
    // Needs only the script root and yields game/localizable/localize_strings_cn.
    gLocalStringPath = gScriptPath + "/localizable/localize_strings_cn";
}

}  // namespace path_cfg
