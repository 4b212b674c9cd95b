#pragma once
// The coin systems: the bridge requests on the device's coin systems (ScoreSysModel), the
// process-wide cache of their balances (ScoreInfoSys) and the main server's custom coins
// (CustomCoinModel).
#include "reward/core/coin_sys_config.h"
#include "reward/core/coin_sys_model.h"
#include "reward/core/custom_coin_model.h"
#include "reward/core/score_info_sys.h"
#include "reward/core/score_sys_model.h"
