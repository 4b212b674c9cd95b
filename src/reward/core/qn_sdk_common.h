#pragma once
// The reward layer's loading overlay around a request: the scene view Loading, without a listener.
namespace reward {

class QnSDKCommon {
 public:
  static void ShowLoading();
  static void HideLoading();
};

}  // namespace reward
