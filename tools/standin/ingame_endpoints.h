#pragma once
// The account server's country change, kept in the member "account" of the state:
//   {"countries": [code], "users": {userId: {"countryCode": code}}}
//   GET /account/user/country?source=..&userId=..&countryCode=..
//     moves the user to the country (a code in either case) and answers {"countryCode"}; code 1
//     for a country outside "countries", code 2 without a user id.
#include "standin/backend.h"

namespace standin {

void InstallIngameEndpoints(Backend& backend);

}  // namespace standin
