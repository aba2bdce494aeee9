/*
 * Runs the platform bridge against a real Java VM inside the test process. Calls go through the
 * class registry to the bridge, which finds a static Java method by class path, name and signature
 * and converts arguments and result. In the other direction Java calls native functions, and the
 * ad delegate hears of it when the director steps a frame. The Java class behind kBridge records
 * the calls it receives, so both sides can be compared. The VM checks the use of JNI, and a test
 * fails in TearDown when its output is not empty.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/VungleX.h"
#include "platform/bridge/RecordingVungleXDelegate.h"
#include "platform/engine/Director.h"
#include "platform/jni/JniPlatformBridge.h"
#include "support/HeadlessEngine.h"

// The test VM is never destroyed (a process cannot make a second one), so the memory it
// holds for itself is still allocated at exit; LeakSanitizer is told about its allocator.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks for.
extern "C" const char* __lsan_default_suppressions() {
    // One rule per line: a leak is not reported when its call stack contains a function that
    // matches.
    return "leak:os::malloc\nleak:os::strdup\n";
}

namespace engine {
namespace {

using zeltrix::VungleX;

constexpr const char* kBridge = VungleX::kBridgeClass;

// Guards jvmOutput, since the VM may print from any of its threads.
std::mutex jvmOutputMutex;
std::string jvmOutput;

// -Xcheck:jni reports JNI misuse (an exception not checked, too many local references) as
// printed warnings, not errors; the VM's output is collected here so tests can fail on it.
jint JNICALL collectJvmOutput(FILE*, const char* format, va_list args) {
    // A longer message is cut to 1023 characters, which is enough for a check that asks whether
    // anything was printed. The length returned is that of the whole text, as with vfprintf.
    char line[1024];
    const int length = std::vsnprintf(line, sizeof line, format, args);
    // Passed on as well as stored, so that a message is still seen when the VM fails to start and
    // no test reads the buffer.
    std::fputs(line, stderr);
    std::lock_guard lock(jvmOutputMutex);
    jvmOutput += line;
    return length;
}

// Reads and empties the buffer under one lock, so text printed meanwhile by another thread ends up
// in this take or in the next and is not lost in between.
std::string takeJvmOutput() {
    std::lock_guard lock(jvmOutputMutex);
    return std::exchange(jvmOutput, {});
}

// One VM per process (JNI allows no second), made on first use and kept to the end.
JavaVM* testVm() {
    // The initialiser of a local static runs once, even when several threads arrive together. A
    // failed start is kept as null, so later calls return null and do not try again.
    static JavaVM* const vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + ZELTRIX_JNI_TEST_CLASSES;
        // The options only point to their text, so classPath has to live until the VM is created.
        // "vfprintf" is a name the VM knows; the hook's address travels in the second field.
        JavaVMOption options[] = {
            {classPath.data(), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&collectJvmOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = std::size(options);
        args.options = options;
        // An option the VM does not recognise makes the start fail. If -Xcheck:jni were silently
        // dropped, the empty output checked in TearDown would prove nothing.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // Creating the VM also attaches the calling thread to it, so that thread has a JNIEnv from
        // then on.
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            return static_cast<JavaVM*>(nullptr);
        }
        return created;
    }();
    return vm;
}

using RecordingDelegate = zeltrix::RecordingVungleXDelegate;

class JniPlatformBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        vm_ = testVm();
        ASSERT_NE(vm_, nullptr) << "the JVM did not start";
        engine::test::resetEngineSingletons();
        JniPlatformBridge::install(vm_);
        env_ = bridge().environment();
        ASSERT_NE(env_, nullptr);
        // The Java class lives as long as the VM, so its state carries over from one test to the
        // next. Readiness is put back to false, and the calls recorded so far are thrown away.
        ASSERT_TRUE(registry_.callStaticVoidMethod(kBridge, "setAdReady", "(Z)V", false));
        takeJavaCalls();
        director_ = Director::getInstance();
        VungleX::sharedVungleX()->setDelegate(nullptr);
        // Comes last, so that whatever the VM printed while starting or during the set-up is not
        // held against the test.
        takeJvmOutput();
    }
    void TearDown() override {
        // The delegate may be a local variable of the test body, which has ended by now, so the
        // pointer is dropped before the engine is reset.
        VungleX::sharedVungleX()->setDelegate(nullptr);
        engine::test::resetEngineSingletons();
        // TearDown also runs when SetUp stopped early, and env_ is still null then.
        if (env_ != nullptr) {
            EXPECT_FALSE(env_->ExceptionCheck());
        }
        EXPECT_EQ(takeJvmOutput(), "") << "the JVM reported JNI misuse";
    }

    JniPlatformBridge bridge() const { return JniPlatformBridge(vm_); }

    // What the stand-in received since the last take.
    std::string takeJavaCalls() {
        const auto calls = registry_.callStaticMethod(kBridge, "takeCalls", "()Ljava/lang/String;");
        // A failed take is reported here, and the text returned in its place matches no list of
        // calls, so the caller's comparison fails too.
        EXPECT_TRUE(calls.has_value());
        return calls ? std::get<std::string>(*calls) : std::string("<no answer>");
    }

    // A call the bridge must answer with no value, leaving no Java exception pending.
    struct FailingCall {
        const char* what;
        const char* classPath;
        const char* name;
        const char* signature;
        std::vector<PlatformValue> args;
    };
    void expectEachFailsCleanly(std::span<const FailingCall> calls) {
        for (const FailingCall& c : calls) {
            EXPECT_FALSE(registry_.callStaticMethod(c.classPath, c.name, c.signature, c.args).has_value())
                << c.what;
            // Checked after each call, because most JNI functions may not be used while an
            // exception is pending, and so that the failure names the case that left it.
            EXPECT_FALSE(env_->ExceptionCheck()) << c.what;
        }
    }

    // Java's count of the live threads in the calling thread's group. A failed call gives -1,
    // which no real count can be.
    int javaThreadCount() const {
        const auto count = registry_.callStaticMethod("java/lang/Thread", "activeCount", "()I");
        return count ? std::get<int>(*count) : -1;
    }

    PlatformClassRegistry& registry_ = PlatformClassRegistry::getInstance();
    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    Director* director_ = nullptr;
};

TEST_F(JniPlatformBridgeTest, AdCallsReachJavaWithTheirArgumentsAndResults) {
    VungleX* vungle = VungleX::sharedVungleX();
    EXPECT_FALSE(vungle->adIsAvailable());
    // Setting the readiness goes through the registry as well, but it is not recorded, so the list
    // below holds just the four calls made on vungle.
    ASSERT_TRUE(registry_.callStaticVoidMethod(kBridge, "setAdReady", "(Z)V", true));
    EXPECT_TRUE(vungle->adIsAvailable());
    vungle->updateVungleConsentStatus(true);
    vungle->updateVungleConsentStatus(false);
    EXPECT_EQ(takeJavaCalls(),
              "adIsAvailable adIsAvailable updateVungleConsentStatus(true) updateVungleConsentStatus(false)");
}

TEST_F(JniPlatformBridgeTest, AbsentOrMismatchedMethodsFailWithoutCallingJavaOrLeavingAnException) {
    // The causes fall into four groups: the class or static method is not found, the signature
    // differs from the method's, the values do not fit the signature, or the signature is
    // malformed or names a type that cannot be carried. Values are not converted to fit: an int 1
    // is refused for a Z parameter.
    const FailingCall cases[] = {
        {"absent class", "com/brondel/VungleX/VungleXMissing", "adIsAvailable", "()Z", {}},
        {"empty class path", "", "adIsAvailable", "()Z", {}},
        {"absent method", kBridge, "adIsReady", "()Z", {}},
        {"other result type", kBridge, "adIsAvailable", "()I", {}},
        {"other parameter type", kBridge, "updateVungleConsentStatus", "(I)V", {1}},
        {"instance method", "java/lang/String", "length", "()I", {}},
        {"argument missing", kBridge, "updateVungleConsentStatus", "(Z)V", {}},
        {"argument of another type", kBridge, "updateVungleConsentStatus", "(Z)V", {1}},
        {"argument too many", kBridge, "adIsAvailable", "()Z", {true}},
        {"type the bridge cannot carry", "java/lang/Math", "abs", "(J)J", {1}},
        {"object parameter", "java/lang/String", "valueOf", "(Ljava/lang/Object;)Ljava/lang/String;", {"x"}},
        {"signature without result", kBridge, "adIsAvailable", "()", {}},
        {"signature not closed", kBridge, "updateVungleConsentStatus", "(Z", {true}},
        {"signature without parameters", kBridge, "adIsAvailable", "Z", {}},
        {"text after the result", kBridge, "adIsAvailable", "()ZZ", {}},
    };
    expectEachFailsCleanly(cases);
    EXPECT_EQ(takeJavaCalls(), "") << "a failed call reached the stand-in";
    EXPECT_TRUE(registry_.callStaticVoidMethod(kBridge, "updateVungleConsentStatus", "(Z)V", true))
        << "the bridge still works after the failures";
}

TEST_F(JniPlatformBridgeTest, ExceptionsThrownInJavaAreClearedAndReportedAsFailure) {
    // Here the methods exist and do run, and Java itself throws. parseInt raises a
    // NumberFormatException, but loadLibrary an UnsatisfiedLinkError, which is an Error and not an
    // Exception, so the clearing has to cover any Throwable.
    const FailingCall cases[] = {
        {"int result", "java/lang/Integer", "parseInt", "(Ljava/lang/String;)I", {"forty-two"}},
        {"String result", "java/lang/System", "getProperty", "(Ljava/lang/String;)Ljava/lang/String;", {""}},
        {"void result", "java/lang/System", "loadLibrary", "(Ljava/lang/String;)V", {"zeltrix-absent"}},
    };
    expectEachFailsCleanly(cases);
    // The method of the first case again, now with a valid number: the exception before it has
    // left nothing that disturbs a later call.
    EXPECT_EQ(registry_.callStaticMethod("java/lang/Integer", "parseInt", "(Ljava/lang/String;)I",
                                         std::vector<PlatformValue>{"42"}),
              PlatformValue(42));
}

TEST_F(JniPlatformBridgeTest, ValuesCrossInBothDirections) {
    struct Case {
        const char* classPath;
        const char* name;
        const char* signature;
        std::vector<PlatformValue> args;
        PlatformValue expected;
    };
    // System.getProperty answers null for a property that is not set, so that row covers a null
    // String result. A void method answers with PlatformValue(), which is a present result without
    // content and differs from the missing one of a failed call.
    const Case cases[] = {
        {"java/lang/Integer", "parseInt", "(Ljava/lang/String;)I", {"-42"}, -42},
        {"java/lang/Math", "max", "(II)I", {3, 9}, 9},
        {"java/lang/Math", "sqrt", "(D)D", {2.25}, 1.5},
        {"java/lang/Boolean", "parseBoolean", "(Ljava/lang/String;)Z", {"TRUE"}, true},
        {"java/lang/Boolean", "parseBoolean", "(Ljava/lang/String;)Z", {"no"}, false},
        {"java/lang/String", "valueOf", "(Z)Ljava/lang/String;", {false}, "false"},
        {"java/lang/String", "valueOf", "(D)Ljava/lang/String;", {0.5}, "0.5"},
        {"java/lang/System", "getProperty", "(Ljava/lang/String;)Ljava/lang/String;", {"zeltrix.absent"}, ""},
        {kBridge, "updateVungleConsentStatus", "(Z)V", {true}, PlatformValue()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(registry_.callStaticMethod(c.classPath, c.name, c.signature, c.args), c.expected)
            << c.classPath << "." << c.name << c.signature;
    }

    // In UTF-8 ü takes two bytes and € three, so the text comes back equal only if characters
    // beyond ASCII are converted correctly both ways.
    const std::string text = "Zeltrix \u00fc\u20ac";
    const char* const setProperty = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
    // Only success matters here: setProperty returns the property's former value, and there is
    // none the first time.
    ASSERT_TRUE(registry_.callStaticMethod("java/lang/System", "setProperty", setProperty,
                                           std::vector<PlatformValue>{"zeltrix.text", text}));
    EXPECT_EQ(registry_.callStaticMethod("java/lang/System", "getProperty",
                                         "(Ljava/lang/String;)Ljava/lang/String;",
                                         std::vector<PlatformValue>{"zeltrix.text"}),
              PlatformValue(text));
}

TEST_F(JniPlatformBridgeTest, RegisteredMethodsAnswerBeforeJava) {
    // Java would answer false, because SetUp cleared the readiness, so true can only come from
    // this function. The empty record then shows that Java was not asked as well.
    registry_.registerStaticMethod(kBridge, "adIsAvailable", "()Z", [](auto) { return PlatformValue(true); });
    EXPECT_TRUE(VungleX::sharedVungleX()->adIsAvailable());
    EXPECT_EQ(takeJavaCalls(), "");

    // With the registered method gone, the same call reaches Java again, which answers false and
    // records it.
    registry_.unregisterClass(kBridge);
    EXPECT_FALSE(VungleX::sharedVungleX()->adIsAvailable());
    EXPECT_EQ(takeJavaCalls(), "adIsAvailable");
}

TEST_F(JniPlatformBridgeTest, NativeThreadsAreAttachedForTheirCallsAndDetachedWhenTheyEnd) {
    ASSERT_TRUE(registry_.callStaticVoidMethod(kBridge, "setAdReady", "(Z)V", true));
    // The later counts are compared with this one, so it does not matter how many threads the VM
    // already has.
    const int threadsBefore = javaThreadCount();
    ASSERT_GT(threadsBefore, 0);

    // Many calls on one attached thread: a local reference kept per call would overflow the
    // thread's table, which -Xcheck:jni reports.
    constexpr int kCalls = 200;
    // Plain ints suffice: the game thread writes them, and this thread reads them only after join.
    int ready = 0;
    int threadsDuring = 0;
    std::thread game([&] {
        for (int i = 0; i < kCalls; ++i) {
            ready += VungleX::sharedVungleX()->adIsAvailable() ? 1 : 0;
        }
        // Asked from the game thread itself, which its earlier calls have attached, so the count
        // includes it.
        threadsDuring = javaThreadCount();
    });
    // The detaching is part of the thread's end, so the second count means something only after
    // this.
    game.join();

    EXPECT_EQ(ready, kCalls);
    EXPECT_EQ(threadsDuring, threadsBefore + 1) << "the native thread was not attached";
    EXPECT_EQ(javaThreadCount(), threadsBefore) << "the native thread was not detached when it ended";
    const std::string calls = takeJavaCalls();
    // The record puts one space between calls: 200 names of 13 characters and 199 spaces make 200
    // * 14 - 1 = 2799.
    EXPECT_EQ(calls.size(), kCalls * std::string("adIsAvailable ").size() - 1);
}

TEST_F(JniPlatformBridgeTest, AdCallbacksFromAJavaThreadReachTheDelegateOnTheMainThread) {
    // Each entry ties the name and descriptor of a Java method to the address of a C++ function;
    // ()V takes nothing and returns nothing. The casts are there because the fields are plain char
    // pointers.
    const JNINativeMethod callbacks[] = {
        {const_cast<char*>("onVungleAdStart"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_brondel_VungleX_VungleXBridge_onVungleAdStart)},
        {const_cast<char*>("onVungleAdEnd"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_brondel_VungleX_VungleXBridge_onVungleAdEnd)},
    };
    ASSERT_TRUE(bridge().registerNatives(kBridge, callbacks));

    RecordingDelegate delegate;
    VungleX::sharedVungleX()->setDelegate(&delegate);
    VungleX::sharedVungleX()->playModalAd();
    // Waits for Java's ad thread to end, so both callbacks have been made by now. Without the
    // wait, the empty list below could simply mean that the ad had not started.
    ASSERT_TRUE(registry_.callStaticBooleanMethod(kBridge, "awaitAd", "()Z"))
        << "the ad thread did not end, or a callback threw";
    EXPECT_TRUE(delegate.calls.empty()) << "delivered before the main thread ran its queue";

    // Delivers what the callbacks queued, in the order they were made and on the thread that steps
    // the frame.
    director_->stepFrame(1.0f / 60.0f);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"appear", "disappear"}));
    for (std::thread::id id : delegate.threads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
    EXPECT_EQ(takeJavaCalls(), "playModalAd");
}

TEST_F(JniPlatformBridgeTest, BindingNativesToAnAbsentClassOrMethodFails) {
    // The Java class has no native method of this name. JNI raises a NoSuchMethodError for that,
    // which the bridge has to clear and turn into false.
    const JNINativeMethod absentMethod[] = {
        {const_cast<char*>("onVungleAdPaused"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_brondel_VungleX_VungleXBridge_onVungleAdEnd)},
    };
    const JNINativeMethod presentMethod[] = {
        {const_cast<char*>("onVungleAdEnd"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_brondel_VungleX_VungleXBridge_onVungleAdEnd)},
    };
    EXPECT_FALSE(bridge().registerNatives(kBridge, absentMethod));
    EXPECT_FALSE(env_->ExceptionCheck());
    // This table is a valid one: it fails here because the class is absent and succeeds below for
    // kBridge, which also shows that the failures leave the bridge usable.
    EXPECT_FALSE(bridge().registerNatives("com/brondel/VungleX/VungleXMissing", presentMethod));
    EXPECT_FALSE(env_->ExceptionCheck());
    EXPECT_TRUE(bridge().registerNatives(kBridge, presentMethod));
}

}  // namespace
}  // namespace engine
