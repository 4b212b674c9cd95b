#pragma once
// The remote client configuration records. The frame's configuration fetch hands them over, so they
// are defined there; the reward layer names them here.
#include "frame/net/config_model.h"

namespace reward {

using frame::BannerItem;
using frame::ConfigModel;
using frame::Mirrovel;
using frame::OKSpin;
using frame::OKSpinPlacement;
using frame::QnOtherItemType;
using frame::SceneAd;
using frame::WeMedia;

}  // namespace reward
