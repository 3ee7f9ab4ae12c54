#include "game/sdk/sdk_manager.h"

#include "engine/log.h"
#include "game/common/channel_cfg.h"

SDKManager* gSDKMgr = nullptr;

namespace {

constexpr std::string_view kAccountLayout = "/Login.json";
constexpr std::string_view kMobLayout = "/Login_mob.json";
constexpr std::string_view kKoreanLayout = "/Login_Korean.json";

// 1004 and 1013 to 1019 have no row.
std::map<int, ChannelRow> BuildTable() {
    std::map<int, ChannelRow> rows;
    auto add = [&rows](int channel, std::string_view file, LoginSetup setup, PaymentPath path) {
        rows.emplace(channel, ChannelRow{channel, file, setup, path});
    };
    add(1001, kAccountLayout, LoginSetup::AccountForm, PaymentPath::ChannelBridge);
    add(1002, kMobLayout, LoginSetup::ChannelLogin, PaymentPath::ChannelBridge);
    add(1003, kMobLayout, LoginSetup::ChannelLogin, PaymentPath::ChannelBridge);
    add(1005, kKoreanLayout, LoginSetup::AccountFormWithRegistration, PaymentPath::AccountBridge);
    for (int channel = 1006; channel <= 1012; ++channel) {
        add(channel, kMobLayout, LoginSetup::ChannelLogin, PaymentPath::ChannelBridge);
    }
    add(1020, kKoreanLayout, LoginSetup::AccountFormWithRegistration, PaymentPath::AccountBridge);
    return rows;
}

std::unique_ptr<SDKBaseInterface> MakeInstance(const ChannelRow& row) {
    if (row.payment == PaymentPath::AccountBridge) {
        return std::make_unique<AccountPaySDK>(std::string(row.jsonFileName), row.loginSetup);
    }
    return std::make_unique<SDKBaseInterface>(std::string(row.jsonFileName), row.loginSetup);
}

}  // namespace

const std::map<int, ChannelRow>& SDKManager::ChannelTable() {
    static const std::map<int, ChannelRow> table = BuildTable();
    return table;
}

SDKManager::SDKManager() : channelId_(gChannelId) {
    for (const auto& [channel, row] : ChannelTable()) instances_.emplace(channel, MakeInstance(row));
    fallback_ = std::make_unique<SDKBaseInterface>(std::string(kAccountLayout), LoginSetup::AccountForm);
}

SDKManager::~SDKManager() { SDKBaseInterface::RemoveNativeObservers(); }

SDKBaseInterface* SDKManager::ShareInstance() {
    if (held_ == nullptr) Enter();
    return held_;
}

void SDKManager::Enter() {
    CreateSDKInstnce();
    Init();
}

void SDKManager::CreateSDKInstnce() {
    auto it = instances_.find(channelId_);
    if (it != instances_.end()) {
        held_ = it->second.get();
        return;
    }
    engine::LogInfo("channel {} has no channel instance; the account form is used", channelId_);
    held_ = fallback_.get();
}
