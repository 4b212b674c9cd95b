#pragma once
// Re-stamps and signs the advertisement header right before the requests that the server checks,
// and the escaping the signature (and the offer wall) runs over.
//
// The signing secret is `SDKConfig::headerSignSecret` (asset key "headerSignSecret"); neither it
// nor the signed text is ever logged.
#include <string>
#include <string_view>

namespace reward {

class HeaderUtils {
 public:
  // Members of the header that the signature covers, and the members written here.
  static constexpr std::string_view kFirstSignedField = "deviceId";
  static constexpr std::string_view kSecondSignedField = "packageName";
  static constexpr std::string_view kTimeStampField = "timestamp";
  static constexpr std::string_view kSignatureField = "sign";
  // Joined with the values into the signed text: label1 first label2 second label3 time label4 secret.
  static constexpr std::string_view kLabel1 = "deviceId=";
  static constexpr std::string_view kLabel2 = "&packageName=";
  static constexpr std::string_view kLabel3 = "&timestamp=";
  static constexpr std::string_view kLabel4 = "&key=";
  // Number format of each digest byte.
  static constexpr std::string_view kDigestByteFormat = "x2";

  // Writes the device clock's Unix seconds and the signature into `FrameConst::AdHeader`, keeping
  // the member order. No header: nothing happens.
  static void ChangeHeader();
  // Lower-case hex MD5 of the escaped text; "" when no digest can be made.
  static std::string ToMD5(std::string_view text);
  // Letters, digits, * - . _ and the space stay; every other byte is %XX in upper case. The stand-in
  // server checks signatures with the same routine.
  static std::string UrlEncode(std::string_view text);
};

}  // namespace reward
