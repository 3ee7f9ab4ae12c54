#pragma once
// The client's entry, run once by the native shell after the view's logical size is set: it loads
// the update module, which stores the default version and shows the splash. Everything after
// runs from engine callbacks.
void RunMain();
