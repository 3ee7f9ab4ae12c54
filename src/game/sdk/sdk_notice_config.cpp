#include "game/sdk/sdk_notice_config.h"

SDKNoticeConfig* gOrvelle = nullptr;
