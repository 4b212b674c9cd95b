#pragma once
// The cash-out's servers, kept in the member "withdraw" of the state:
//   {"currency": text, "symbol": text,
//    "withdrawList": [{businessCode, amounts: [{amount, id, status}]}],
//    "seedUser": {"records": [line...], "accounts": [account...], "email": text},  what a device
//                                                                                  starts with
//    "users": {deviceId: {...as seedUser}}}
// A line is a withdrawal-history line (amount as decimal text, ctime, rewardType = the source's
// number, withdrawType = the method, transferStatus). The user is the advertisement header's
// deviceId ("-" without one).
//   GET  /main/withdraw/list     -> the withdraw list.
//   POST /main/withdraw/apply    {amount (number), type, id (integer), withdrawType} -> a record line
//     (amount as decimal text, the method, transferStatus 0, itemId = the id); a negative amount is
//     refused with 102.
//   POST /payment/account/info   -> the device's bound accounts [{withdrawType, exts: {payeeName,
//     payeeAccount}}].
//   POST /payment/account/bind   {exts: {payeeAccount, payeeName}, withdrawType} -> replaces the
//     account of that kind.
//   POST /account/email/bind     {"email": text} -> the device's e-mail.
//   POST /payment/withdraw/records  {"data": {"source": "name[,name...]"}} -> {amountTotal, beanList
//     (the lines of the named sources, in stored order), currency, symbol}; a body of another shape
//     or an unknown source name is refused with code 1.
// A bonus_pool withdrawal marks the device's pool taken (bonus_pool_endpoints.h).
// A daily_task withdrawal marks its step withdrawn (daily_task_endpoints.h); an invitation one
// counts one award taken (invite_task_endpoints.h).
// Any body of the wrong shape is refused with code 1. Refusal codes (101 bind limit, 103-106
// withdrawal limits), non-200 bodies and missing members come from the fault scripts.
#include "standin/backend.h"

namespace standin {

void InstallWithdrawEndpoints(Backend& backend);

}  // namespace standin
