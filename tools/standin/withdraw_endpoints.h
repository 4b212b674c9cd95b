#pragma once
// The cash-out's servers, kept in the member "withdraw" of the state:
//   {"currency": text, "symbol": text,
//    "seedUser": {"records": [line...]},          what a device starts with
//    "users": {deviceId: {"records": [line...]}}}
// A line is a withdrawal-history line (amount as decimal text, ctime, rewardType = the source's
// number, withdrawType = the method, transferStatus). The user is the advertisement header's
// deviceId ("-" without one).
//   POST /payment/withdraw/records  {"data": {"source": "name[,name...]"}} -> {amountTotal, beanList
//     (the lines of the named sources, in stored order), currency, symbol}; a body of another shape
//     or an unknown source name is refused with code 1.
#include "standin/backend.h"

namespace standin {

void InstallWithdrawEndpoints(Backend& backend);

}  // namespace standin
