#pragma once
// `gQelAux`: switches console printing off in a release build. The general utilities' start
// calls Init, so what was printed before it stays printed and nothing is printed after it. Log
// sinks (files, test captures) still see every line. Stateless; created by the singleton set-up.
class QelAux {
public:
    void Init() { ModifyPrint(); }
    // Release: console printing off; debug: printing left alone.
    void ModifyPrint();
};

extern QelAux* gQelAux;
