#pragma once
// The one place where every screen module registers its controllers and layout lookups with the
// screen manager. Called once by the singleton set-up, right after gUIMgr exists. A module that
// lands adds its own registration call here (one line) and drops the stand-in it replaces.
#include <memory>

class MessageBox;
class UIMgr;

// The screen manager and the message box as the singleton set-up holds them: it needs neither
// class's header, and each holder's end destroys what it holds.
struct ScreenFrameDeleter {
    void operator()(UIMgr* mgr) const;
    void operator()(MessageBox* box) const;
};
using ScreenManagerHolder = std::unique_ptr<UIMgr, ScreenFrameDeleter>;
using MessageBoxHolder = std::unique_ptr<MessageBox, ScreenFrameDeleter>;
// A new screen manager, published as gUIMgr.
ScreenManagerHolder MakeScreenManager();
// A new message box, published as gMessageBox.
MessageBoxHolder MakeMessageBox();
// Forgets both names; the holders still own the objects.
void ClearScreenFrameNames();

void RegisterScreens(UIMgr& mgr);
// Loads the screen modules that listen on the event bus from their loading for the rest of the
// run (the random gift's refresh replies); run once the event bus exists.
void LoadListeningModules(UIMgr& mgr);
