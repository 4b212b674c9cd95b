#pragma once
// The online shop's protocol texts, shared with the stand-in back-end: request paths on the main
// server, the body frame and keys, and the four task kinds in the gift-task screen's slot order.
#include <array>
#include <optional>
#include <string_view>

namespace reward::onlineshop {

inline constexpr std::string_view kGoodsListPath = "/onlineShop/goodsList";
inline constexpr std::string_view kChooseGoodsPath = "/onlineShop/chooseGoods";
inline constexpr std::string_view kShopInfoPath = "/onlineShop/info";
inline constexpr std::string_view kUpdateTaskPath = "/onlineShop/updateTask";
inline constexpr std::string_view kSignInPath = "/onlineShop/signIn";
inline constexpr std::string_view kSaveAddressPath = "/onlineShop/saveAddress";
inline constexpr std::string_view kAddressInfoPath = "/onlineShop/addressInfo";

// A framed body: kBodyOpen, the fields object's JSON text, kBodyClose, with nothing between.
inline constexpr std::string_view kBodyOpen = "{\"param\":";
inline constexpr std::string_view kBodyClose = "}";

inline constexpr std::string_view kGoodsIdKey = "goodsId";
inline constexpr std::string_view kLevelKey = "gameLevel";
inline constexpr std::string_view kTaskIdKey = "taskId";
inline constexpr std::string_view kAddressKey = "address";
inline constexpr std::string_view kNameKey = "name";
inline constexpr std::string_view kPhoneKey = "phone";

// Task kinds (OnlineShopTaskList::gameCode), indexed by slot.
inline constexpr std::size_t kInviteSlot = 0;
inline constexpr std::size_t kSignInSlot = 1;
inline constexpr std::size_t kGameLevelSlot = 2;
inline constexpr std::size_t kAdNumSlot = 3;
inline constexpr std::array<std::string_view, 4> kTaskKinds = {"invite", "sign_in", "game_level", "ad_num"};

// The slot of a task kind; none for a kind the client does not know.
constexpr std::optional<std::size_t> SlotOfKind(std::string_view gameCode) {
  for (std::size_t i = 0; i < kTaskKinds.size(); ++i) {
    if (kTaskKinds[i] == gameCode) return i;
  }
  return std::nullopt;
}

}  // namespace reward::onlineshop
