#pragma once
// Everything of the tween engine: handles, sequences, easing, curves, shortcuts, counters.
#include "platform/data/animation_curve.h"
#include "platform/tween/counter.h"
#include "platform/tween/ease.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
