#pragma once
// The card's button on the game screen: shown only to a logged-in player of the card currency with
// the balance feature on. A tap opens the card, or first the gift view that binds an e-mail.
#include "reward/core/qn_extends_view.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace reward::cashout {

class QnCreditCardEntrance : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnCreditCardEntrance>& b);

  // Whether the entrance shows now: a login, the card currency and the balance switch on.
  static bool IsShown();

  void FlushUI();
  void OpenCreditCardGift();
  // The mask entry; no control of the entrance calls it.
  void OpenCreditCardMask();

  void Awake() override;
};

}  // namespace reward::cashout
