// The opening's screens as the catalogue knows them: the opening animation and the opening
// dialogue, each one object for the run, and the story player, new for every story.
#include <memory>

#include "game/ui/login/create_role.h"
#include "game/ui/intro/intro.h"
#include "game/ui/intro/opening_dialogue.h"
#include "game/ui/story/main_story.h"
#include "game/ui/ui_manager.h"

void RegisterIntroScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<IntroPort>([] { return std::make_unique<Intor>(); });
    mgr.Catalogue().Register<OpeningDialoguePort>([] { return std::make_unique<OpeningDialogue>(); });
    for (const LayoutLookups* layout :
         {&OpeningDialogue::BeginLayout(), &OpeningDialogue::SexLayout(), &OpeningDialogue::RelicLayout(),
          &OpeningDialogue::SummonLayout(), &OpeningDialogue::NameLayout(), &OpeningDialogue::HomeBlockLayout(),
          &CreateRole::Layout()}) {
        mgr.DeclareLayout(*layout);
    }
    RegisterStoryScreens(mgr);
}
