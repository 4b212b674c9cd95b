#pragma once
// The virtual card on the payment server, kept in the member "card" of the state:
//   {"cards": {deviceId: {"amount": text, "cardNumber": text, "cvc": text, "expiry": text,
//                         "ppCardId": text}}}
// The user is the advertisement header's deviceId ("-" without one).
//   POST /payment/card/info  {} -> the device's card as the envelope's data; a device without a
//     card is refused with code 1 (kNoCardCode). A body that is not a JSON object is refused too.
// Other codes, missing members and hangs come from the fault scripts.
#include "standin/backend.h"

namespace standin {

inline constexpr int kNoCardCode = 1;

void InstallCardEndpoints(Backend& backend);

}  // namespace standin
