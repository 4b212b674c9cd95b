#include <gtest/gtest.h>

#include "java_fixture.h"
#include "platform/java/simulated_android.h"

using namespace platform;

namespace {

const std::string kUtils = "com.example.game.Utils";

// Without an engine: static calls do not need the frame loop.
class JavaCallTest : public ::testing::Test {
 protected:
  // The three members depend on their order: the fake exists first, then becomes current, and only
  // then is the class handle made.
  std::shared_ptr<FakeJavaSide> fake = std::make_shared<FakeJavaSide>();
  ScopedJavaSide use{fake};
  JavaClass utils{kUtils};
};

TEST_F(JavaCallTest, StaticCallReachesTheSideWithTypedArgumentsInOrder) {
  // The number tells objects of one class apart and appears after '@' in the readable form, here
  // as "@7".
  JavaObject activity{"com.example.game.PlayerActivity", 7};
  std::vector<std::string> placements{"p1", "p2"};
  ASSERT_TRUE(utils.CallStatic("InitOKSpin", {activity, "key", placements}));
  // The widths are spelled out because they select the Java parameter type: int64 becomes J and
  // int32 becomes I. The first value does not fit in 32 bits.
  ASSERT_TRUE(
      utils.CallStatic("SetAdLimitConfig", {std::int64_t{1767052800000}, std::int32_t{30}, std::int32_t{2}}));
  // A float, a double, a bool and a null give F, D, Z and java.lang.Object; a null has no class of
  // its own to name.
  ASSERT_TRUE(utils.CallStatic("Mixed", {1.5f, 2.25, true, std::monostate{}}));
  ASSERT_TRUE(utils.CallStatic("HideBanner"));

  const auto& calls = fake->Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].call.className, kUtils);
  EXPECT_EQ(calls[0].call.method, "InitOKSpin");
  EXPECT_EQ(calls[0].call.args, (JavaArgs{activity, std::string("key"), placements}));
  // A literal text is a text, not a bool; integer widths are kept apart.
  EXPECT_EQ(TypeOf(calls[0].call.args[1]), JavaType::String);
  // The V comes from CallStatic without a template argument, which asks for no return value.
  EXPECT_EQ(JniSignature(calls[1].call), "(JII)V");
  EXPECT_EQ(JniSignature(calls[2].call), "(FDZLjava/lang/Object;)V");
  EXPECT_EQ(JniSignature(calls[0].call),
            "(Lcom/example/game/PlayerActivity;Ljava/lang/String;[Ljava/lang/String;)V");
  EXPECT_TRUE(calls[3].call.args.empty());
  // The readable form that failure messages and logs use.
  EXPECT_EQ(Describe(calls[1].call.args[0]), "1767052800000L");
  EXPECT_EQ(Describe(calls[0].call.args[0]), "com.example.game.PlayerActivity@7");
  EXPECT_EQ(Describe(calls[0].call.args[2]), "[\"p1\", \"p2\"]");
  EXPECT_EQ(Describe(calls[2].call.args[3]), "null");
  EXPECT_EQ(fake->CallCount("SetAdLimitConfig"), 1u);
}

TEST_F(JavaCallTest, ScriptedSynchronousValuesComeBackTyped) {
  fake->On(kUtils, "IsInstalled").Return(true);
  fake->On(kUtils, "GetVersionCode").Return(std::int32_t{412});
  fake->On(kUtils, "GetFirstAdEcpm").Return(0.75f);
  fake->On(kUtils, "GetAdId").Return(std::string("ad-id"));
  fake->On(kUtils, "GetLazadaMacro").Return(std::monostate{});
  // 2 to the power of 40 needs more than 32 bits, so a value narrowed on the way back would not
  // compare equal.
  fake->On(kUtils, "Now").Return(std::int64_t{1} << 40);
  // Answer() computes the outcome from the call's own arguments, where Return() gives a fixed
  // value: 21 goes in and 42 comes out.
  fake->On(kUtils, "Twice").Answer([](const JavaStaticCall& c) -> JavaOutcome {
    return std::get<std::int32_t>(c.args[0]) * 2;
  });

  EXPECT_TRUE(utils.CallStatic<bool>("IsInstalled", {"com.other"}).Value());
  EXPECT_EQ(utils.CallStatic<std::int32_t>("GetVersionCode").Value(), 412);
  EXPECT_FLOAT_EQ(utils.CallStatic<float>("GetFirstAdEcpm").Value(), 0.75f);
  // Text comes back as an optional because a Java String may be null; the other types here give a
  // plain value.
  EXPECT_EQ(utils.CallStatic<std::string>("GetAdId").Value(), std::optional<std::string>("ad-id"));
  // Java null text: a successful call with no text.
  auto macro = utils.CallStatic<std::string>("GetLazadaMacro", {"t", "e"});
  ASSERT_TRUE(macro);
  EXPECT_FALSE(macro.Value().has_value());
  EXPECT_EQ(utils.CallStatic<std::int64_t>("Now").Value(), std::int64_t{1} << 40);
  EXPECT_EQ(utils.CallStatic<std::int32_t>("Twice", {std::int32_t{21}}).Value(), 42);

  // Unscripted operations answer Java's zero values.
  EXPECT_FALSE(utils.CallStatic<bool>("IsOKSpinReady", {"p"}).Value());
  EXPECT_EQ(utils.CallStatic<std::int32_t>("Other").Value(), 0);
  EXPECT_FALSE(utils.CallStatic<std::string>("Text").Value().has_value());
}

TEST_F(JavaCallTest, FailuresLookLikeTheBridgesMissingClassMethodOrException) {
  // A reply is scripted as well, to show further down that a failed call does not post it.
  fake->On(kUtils, "ShowNativeAd").FailAsMissingMethod().Reply(JavaMessage{"Host", "OnJavaMessage", "x"});
  fake->On(kUtils, "PlayAd").Throw("java.lang.IllegalStateException: no activity");
  // A return value of another type than asked for: a Java method of another signature.
  fake->On(kUtils, "GetVersionCode").Return(std::string("412"));
  fake->On(kUtils, "SetAdLimitConfig").Signature("(JII)V");
  // Emptied so that the pending count below can only come from the calls made here.
  JavaMessageQueue::Current().Clear();

  auto shown = utils.CallStatic<bool>("ShowNativeAd", {"home"});
  ASSERT_FALSE(shown);
  EXPECT_EQ(shown.Error().kind, JavaErrorKind::MethodNotFound);
  EXPECT_TRUE(shown.Error().IsMissing());
  // The signature in the text is built from the call: the one text argument gives
  // Ljava/lang/String; and the requested bool gives Z. The class name is written with slashes.
  EXPECT_EQ(shown.Error().message,
            "java.lang.NoSuchMethodError: no static method with name='ShowNativeAd' "
            "signature='(Ljava/lang/String;)Z' in class Lcom/example/game/Utils;");
  // The fallback is true because false is also the zero value of a bool; getting true back proves
  // that the argument was used.
  EXPECT_TRUE(shown.ValueOr(true)) << "the caller's fallback";
  EXPECT_EQ(JavaMessageQueue::Current().Pending(), 0u) << "a failed call posts no reply";

  auto played = utils.CallStatic("PlayAd", {"p", "0", "Banner", "3"});
  ASSERT_FALSE(played);
  EXPECT_EQ(played.Error().kind, JavaErrorKind::Exception);
  EXPECT_FALSE(played.Error().IsMissing());
  EXPECT_EQ(played.Error().message, "java.lang.IllegalStateException: no activity");

  // The text "412" is not converted to a number. In Java the return type is part of the signature,
  // so asking for an int looks for a method that does not exist.
  auto version = utils.CallStatic<std::int32_t>("GetVersionCode");
  ASSERT_FALSE(version);
  EXPECT_EQ(version.Error().kind, JavaErrorKind::MethodNotFound);
  EXPECT_EQ(version.ValueOr(0), 0);

  // Integer widths matter: an int where the method takes a long is another method.
  EXPECT_TRUE(utils.CallStatic("SetAdLimitConfig", {std::int64_t{5}, std::int32_t{1}, std::int32_t{2}}));
  auto narrow = utils.CallStatic("SetAdLimitConfig", {std::int32_t{5}, std::int32_t{1}, std::int32_t{2}});
  ASSERT_FALSE(narrow);
  EXPECT_NE(narrow.Error().message.find("signature='(III)V'"), std::string::npos);

  fake->RemoveClass(kUtils);
  auto found = JavaClass::Find(kUtils);
  ASSERT_FALSE(found);
  EXPECT_EQ(found.Error().kind, JavaErrorKind::ClassNotFound);
  EXPECT_EQ(found.Error().message, "java.lang.ClassNotFoundException: com.example.game.Utils");
  // The handle was made while the class still existed, yet the call fails, so the class is looked
  // up at each call. This is the sixth recorded call; Find() above is not counted.
  auto call = utils.CallStatic<bool>("IsInstalled", {"x"});
  ASSERT_FALSE(call);
  EXPECT_EQ(call.Error().kind, JavaErrorKind::ClassNotFound);
  // Value() may only be read after a successful call, and throws on a failed one; ValueOr() is the
  // form that accepts both.
  EXPECT_THROW((void)call.Value(), std::logic_error);
  // Every attempt is recorded, failed ones included.
  EXPECT_EQ(fake->Calls().size(), 6u);
}

TEST_F(JavaCallTest, MissingClassScriptedPerOperation) {
  // Affects one operation only, unlike RemoveClass(), which makes the whole class unknown.
  fake->On(kUtils, "OpenOKSpin").FailAsMissingClass();
  auto r = utils.CallStatic("OpenOKSpin", {"p"});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.Error().kind, JavaErrorKind::ClassNotFound);
  EXPECT_TRUE(utils.CallStatic("ShowBanner")) << "other operations of the class still work";
}

TEST_F(JavaCallTest, StaticFieldsReadTypedOrFailAsMissing) {
  JavaObject activity{"com.example.game.PlayerActivity", 3};
  fake->SetStatic("com.example.game.Player", "currentActivity", activity);
  JavaClass player("com.example.game.Player");
  EXPECT_EQ(player.GetStatic<JavaObject>("currentActivity").Value(), activity);
  // The field exists but holds an object. Its type is part of the lookup, so reading it as text
  // gives the same kind of error as a missing field.
  auto wrongType = player.GetStatic<std::string>("currentActivity");
  ASSERT_FALSE(wrongType);
  EXPECT_EQ(wrongType.Error().kind, JavaErrorKind::FieldNotFound);
  EXPECT_EQ(player.GetStatic<JavaObject>("other").Error().message,
            "java.lang.NoSuchFieldError: no \"Ljava/lang/Object;\" field \"other\" in class "
            "Lcom/example/game/Player;");
}

TEST(JavaSignature, AcceptsMatchingParametersAndNullForReferences) {
  struct Case {
    const char* signature;
    JavaArgs args;
    JavaType ret;
    bool accepted;
  };
  const JavaObject activity{"com.example.game.PlayerActivity", 1};
  // An empty signature accepts any call. Otherwise the number of parameters, each type and the
  // return type must match: a null fits a class parameter but not I, an object fits another class
  // name but not String, and 2.0f is not widened to D. A class name without its closing semicolon
  // matches nothing.
  const Case cases[] = {
      {"", {std::int32_t{1}}, JavaType::Bool, true},
      {"(Landroid/app/Activity;Ljava/lang/String;)Z", {activity, "pkg"}, JavaType::Bool, true},
      {"(Landroid/app/Activity;Ljava/lang/String;)Z", {activity, "pkg"}, JavaType::Int, false},
      {"(Ljava/lang/String;)V", {std::monostate{}}, JavaType::Void, true},
      {"(I)V", {std::monostate{}}, JavaType::Void, false},
      {"([Ljava/lang/String;)V", {std::vector<std::string>{"a"}}, JavaType::Void, true},
      {"([Ljava/lang/String;)V", {"a"}, JavaType::Void, false},
      {"(Ljava/lang/String;)V", {activity}, JavaType::Void, false},
      {"(Z)V", {true, true}, JavaType::Void, false},
      {"(ZZ)V", {true}, JavaType::Void, false},
      {"(D)F", {2.0}, JavaType::Float, true},
      {"(D)F", {2.0f}, JavaType::Float, false},
      {"(Ljava/lang/String", {"a"}, JavaType::Void, false},
  };
  for (const Case& c : cases) {
    JavaStaticCall call{"C", "m", c.args, c.ret};
    EXPECT_EQ(SignatureAccepts(c.signature, call), c.accepted) << c.signature << " " << JniSignature(call);
  }
}

TEST(JavaSimulatedSide, RegistryAnswersRegisteredOperationsOnly) {
  auto side = std::make_shared<SimulatedAndroidSide>();
  ScopedJavaSide use(side);
  JavaObject activity = side->NewObject("com.example.game.PlayerActivity");
  // Each call makes a new object, so two of the same class are not equal.
  EXPECT_NE(activity, side->NewObject("com.example.game.PlayerActivity"));
  side->SetStatic("com.example.game.Player", "currentActivity", activity);
  std::vector<JavaStaticCall> seen;
  // The handler keeps a reference to seen, so it must not run after this test body ends. It reads
  // args[1] without checking, and relies on the signature given at registration to turn away calls
  // with fewer or other arguments.
  side->RegisterOperation(
      kUtils, "IsInstalled",
      [&](const JavaStaticCall& c) -> JavaOutcome {
        seen.push_back(c);
        return std::get<std::string>(c.args[1]) == "com.installed";
      },
      "(Landroid/content/Context;Ljava/lang/String;)Z");
  // Registered without a signature. An exception thrown by a handler becomes an error of kind
  // Exception for the caller and does not pass through CallStatic.
  side->RegisterOperation(kUtils, "Broken", [](const JavaStaticCall&) -> JavaOutcome {
    throw std::runtime_error("java.lang.NullPointerException");
  });

  JavaClass utils(kUtils);
  EXPECT_TRUE(side->HasOperation(kUtils, "IsInstalled"));
  EXPECT_FALSE(side->HasOperation(kUtils, "GetAdId"));
  EXPECT_TRUE(utils.CallStatic<bool>("IsInstalled", {activity, "com.installed"}).Value());
  EXPECT_FALSE(utils.CallStatic<bool>("IsInstalled", {activity, "com.absent"}).Value());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].args[0], JavaValue(activity));
  EXPECT_EQ(JavaClass("com.example.game.Player").GetStatic<JavaObject>("currentActivity").Value(), activity);

  struct Case {
    const char* className;
    const char* method;
    JavaArgs args;
    JavaErrorKind kind;
  };
  // The kinds narrow down step by step: no operation under that class name, a known class without
  // that method, a known method with another signature, and a matching handler that throws.
  const Case cases[] = {
      {"com.example.game.Unknown", "IsInstalled", {activity, "x"}, JavaErrorKind::ClassNotFound},
      {kUtils.c_str(), "GetAdId", {}, JavaErrorKind::MethodNotFound},
      {kUtils.c_str(), "IsInstalled", {"x"}, JavaErrorKind::MethodNotFound},  // activity left out
      {kUtils.c_str(), "Broken", {}, JavaErrorKind::Exception},
  };
  for (const Case& c : cases) {
    auto r = JavaClass(c.className).CallStatic<bool>(c.method, c.args);
    ASSERT_FALSE(r) << c.method;
    EXPECT_EQ(r.Error().kind, c.kind) << c.method << ": " << r.Error().message;
  }
  EXPECT_EQ(seen.size(), 2u) << "a call of another signature never reaches the handler";
}

TEST(JavaSimulatedSide, IsTheDefaultAndKnowsNoClassUntilOperationsAreRegistered) {
  // Clearing the current side brings back the default one, so the test does not depend on what ran
  // before it.
  JavaSide::SetCurrent(nullptr);
  EXPECT_NE(dynamic_cast<SimulatedAndroidSide*>(&JavaSide::Current()), nullptr);
  auto r = JavaClass(kUtils).CallStatic<bool>("IsInstalled", {"x"});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.Error().kind, JavaErrorKind::ClassNotFound);
  {
    auto fake = std::make_shared<FakeJavaSide>();
    ScopedJavaSide use(fake);
    EXPECT_EQ(&JavaSide::Current(), fake.get());
  }
  // Leaving the scope puts back the side that was current before it, here the default.
  EXPECT_NE(dynamic_cast<SimulatedAndroidSide*>(&JavaSide::Current()), nullptr);
}

}  // namespace
