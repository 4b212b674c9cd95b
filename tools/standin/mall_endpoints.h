#pragma once
// The two malls on the main server, kept in the member "mall" of the state:
//   {"coin": points, "withdrawType": method, "withdrawTypeIcon": address, "rate": points per money
//    unit, "exchange": money per custom coin, "items": [item...], "signDay": the day count a new
//    user starts at, "users": {deviceId: {"points": {"day", "date"}, "currency": {"day", "date"}}}}
// An item is a mall page item; an "image" that is not an address is served from this host
// ("cdn/x.png" becomes "http://HOST/cdn/x.png"). The user is the advertisement header's deviceId
// ("-" without one).
//   GET  /main/pointsMall/page    -> the points page (amount = coin / rate, sign = signed today)
//   GET  /main/pointsMall/sign    -> {day, signResult}: once per user and day day + 1 and true,
//                                     later that day the same day and false
//   POST /main/currencyMall/page  {coin key: number, level key: integer} -> the page (amount =
//                                     coin x exchange); a body of another shape, a wrapped one
//                                     included, is refused with code 1
//   GET  /main/currencyMall/sign  -> as the points sign-in, counted apart
// Both pages count the device's accepted mall withdrawals that the withdrawal endpoint keeps in the
// state ("withdraw", lines with an itemId): ad_rebate lines for the points page, custom_withdraw
// lines for the currency page. Each line adds one to its item's withdrawTimes and spends the
// item's price: the points page's coin drops by price x rate, the currency page's amount by price.
#include "standin/backend.h"

namespace standin {

void InstallMallEndpoints(Backend& backend);

}  // namespace standin
