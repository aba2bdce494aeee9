/*
 * Carries calls from the class registry into Java and turns the outcome back into a PlatformValue.
 * install hands the registry a function that runs callStaticMethod, which checks the arguments
 * against the parsed signature, gets the thread's JNIEnv from environment, looks up class and
 * method, converts the arguments, calls, and converts the result. When a lookup or the call
 * throws, the exception is cleared and the answer is nothing. LocalRef releases the references
 * made on the way, and a thread-local AttachedThread detaches a thread that environment attached.
 */
#include "platform/jni/JniPlatformBridge.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace {

enum class JavaType { Void, Boolean, Int, Double, String };

struct MethodTypes {
    std::vector<JavaType> parameters;
    JavaType result = JavaType::Void;
};

constexpr std::string_view kStringType = "Ljava/lang/String;";

// One type at the front of text, consumed; nothing for a type the bridge cannot carry.
std::optional<JavaType> takeType(std::string_view& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const char code = text.front();
    if (code == 'L') {
        if (!text.starts_with(kStringType)) {
            return std::nullopt;
        }
        text.remove_prefix(kStringType.size());
        return JavaType::String;
    }
    text.remove_prefix(1);
    switch (code) {
        case 'V':
            return JavaType::Void;
        case 'Z':
            return JavaType::Boolean;
        case 'I':
            return JavaType::Int;
        case 'D':
            return JavaType::Double;
        default:
            return std::nullopt;
    }
}

// Reads the parameters up to ')', then one result type, after which nothing may follow.
// "(ZLjava/lang/String;)I" gives Boolean and String as parameters and Int as result. A text
// without ')' ends the loop too, because takeType returns nothing once the text is used up.
std::optional<MethodTypes> parseSignature(std::string_view signature) {
    if (!signature.starts_with('(')) {
        return std::nullopt;
    }
    signature.remove_prefix(1);
    MethodTypes types;
    while (!signature.starts_with(')')) {
        const auto type = takeType(signature);
        if (!type || *type == JavaType::Void) {
            return std::nullopt;
        }
        types.parameters.push_back(*type);
    }
    signature.remove_prefix(1);
    const auto result = takeType(signature);
    if (!result || !signature.empty()) {
        return std::nullopt;
    }
    types.result = *result;
    return types;
}

// Demands the exact alternative: an int does not pass for a Double parameter. Void fits no value.
bool fits(JavaType type, const PlatformValue& value) {
    switch (type) {
        case JavaType::Boolean:
            return std::holds_alternative<bool>(value);
        case JavaType::Int:
            return std::holds_alternative<int>(value);
        case JavaType::Double:
            return std::holds_alternative<double>(value);
        case JavaType::String:
            return std::holds_alternative<std::string>(value);
        case JavaType::Void:
            break;
    }
    return false;
}

// True when an exception was pending; it is cleared.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

// Owns one JNI local reference and deletes it at the end of its scope, on early returns as well.
// It must stay on the thread of its env, since both are valid there only. Moving empties the
// source, so a reference is deleted once, and assignment is ruled out.
template <typename T>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef& operator=(LocalRef&&) = delete;
    ~LocalRef() {
        if (ref_ != nullptr) {
            env_->DeleteLocalRef(ref_);
        }
    }
    T get() const { return ref_; }

private:
    JNIEnv* env_;
    T ref_;
};

// Detaches, at the end of a thread, a thread that environment() attached; Android aborts
// the process when an attached native thread ends without detaching.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};

// One per thread. vm stays null on threads that Java started or other code attached, so those are
// not detached here.
thread_local AttachedThread attachedThread;

// Nothing when the text could not be read (an exception was pending and is cleared).
std::optional<std::string> readString(JNIEnv* env, jstring string) {
    if (string == nullptr) {
        return std::string();
    }
    const char* chars = env->GetStringUTFChars(string, nullptr);
    if (chars == nullptr) {
        clearException(env);
        return std::nullopt;
    }
    std::string text(chars);
    env->ReleaseStringUTFChars(string, chars);
    return text;
}

}  // namespace

void JniPlatformBridge::install(JavaVM* vm, PlatformClassRegistry& registry) {
    registry.setFallback(
        [bridge = JniPlatformBridge(vm)](const std::string& classPath, const std::string& name,
                                         const std::string& signature, std::span<const PlatformValue> args) {
            return bridge.callStaticMethod(classPath, name, signature, args);
        });
}

JNIEnv* JniPlatformBridge::environment() const {
    if (vm_ == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return env;
    }
    // Only a detached thread can be helped by attaching; another state, such as an unsupported JNI
    // version, is a failure.
    if (state != JNI_EDETACHED) {
        return nullptr;
    }
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, desktop JDK headers as void**, hence
    // the two branches.
    const jint attached = vm_->AttachCurrentThread(&env, nullptr);
#else
    const jint attached = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (attached != JNI_OK) {
        return nullptr;
    }
    // Set only after a successful attach; it arms the detach that runs when this thread ends.
    attachedThread.vm = vm_;
    return env;
}

std::optional<PlatformValue> JniPlatformBridge::callStaticMethod(const std::string& classPath,
                                                                 const std::string& name,
                                                                 const std::string& signature,
                                                                 std::span<const PlatformValue> args) const {
    const auto types = parseSignature(signature);
    // jvalue is a union without a type tag, so a wrong argument would be misread unnoticed; it has
    // to be caught here. The sizes are compared first because std::equal reads as many arguments
    // as there are parameters.
    if (!types || types->parameters.size() != args.size() ||
        !std::equal(types->parameters.begin(), types->parameters.end(), args.begin(), fits)) {
        return std::nullopt;
    }
    JNIEnv* env = environment();
    if (env == nullptr) {
        return std::nullopt;
    }
    const LocalRef<jclass> javaClass(env, env->FindClass(classPath.c_str()));
    if (clearException(env) || javaClass.get() == nullptr) {
        return std::nullopt;
    }
    const jmethodID method = env->GetStaticMethodID(javaClass.get(), name.c_str(), signature.c_str());
    if (clearException(env) || method == nullptr) {
        return std::nullopt;
    }

    // At least one element, so data() has something to point to even when the method takes no
    // arguments.
    std::vector<jvalue> values(std::max<std::size_t>(args.size(), 1));
    // Keeps the Java strings alive until the call is over, as values holds bare references to
    // them.
    std::vector<LocalRef<jstring>> strings;
    strings.reserve(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        switch (types->parameters[i]) {
            case JavaType::Boolean:
                values[i].z = std::get<bool>(args[i]) ? JNI_TRUE : JNI_FALSE;
                break;
            case JavaType::Int:
                values[i].i = std::get<int>(args[i]);
                break;
            case JavaType::Double:
                values[i].d = std::get<double>(args[i]);
                break;
            case JavaType::String:
                strings.emplace_back(env, env->NewStringUTF(std::get<std::string>(args[i]).c_str()));
                if (clearException(env) || strings.back().get() == nullptr) {
                    return std::nullopt;
                }
                values[i].l = strings.back().get();
                break;
            case JavaType::Void:
                return std::nullopt;
        }
    }

    // For a void method this default value is what the caller gets, which still differs from
    // nothing, the answer for a failed call.
    PlatformValue result;
    switch (types->result) {
        case JavaType::Void:
            env->CallStaticVoidMethodA(javaClass.get(), method, values.data());
            break;
        case JavaType::Boolean:
            result = env->CallStaticBooleanMethodA(javaClass.get(), method, values.data()) != JNI_FALSE;
            break;
        case JavaType::Int:
            result = static_cast<int>(env->CallStaticIntMethodA(javaClass.get(), method, values.data()));
            break;
        case JavaType::Double:
            result =
                static_cast<double>(env->CallStaticDoubleMethodA(javaClass.get(), method, values.data()));
            break;
        case JavaType::String: {
            const LocalRef<jstring> returned(env, static_cast<jstring>(env->CallStaticObjectMethodA(
                                                      javaClass.get(), method, values.data())));
            // Checked before readString, since JNI does not allow fetching a string's characters
            // while an exception is pending.
            if (clearException(env)) {
                return std::nullopt;
            }
            auto text = readString(env, returned.get());
            if (!text) {
                return std::nullopt;
            }
            result = std::move(*text);
            break;
        }
    }
    if (clearException(env)) {
        return std::nullopt;
    }
    return result;
}

bool JniPlatformBridge::registerNatives(const std::string& classPath,
                                        std::span<const JNINativeMethod> methods) const {
    JNIEnv* env = environment();
    if (env == nullptr) {
        return false;
    }
    const LocalRef<jclass> javaClass(env, env->FindClass(classPath.c_str()));
    if (clearException(env) || javaClass.get() == nullptr) {
        return false;
    }
    const jint registered =
        env->RegisterNatives(javaClass.get(), methods.data(), static_cast<jint>(methods.size()));
    // clearException stands first so that it runs even when registration failed; the other way
    // round, a missing method would leave its exception pending.
    return !clearException(env) && registered == JNI_OK;
}

}  // namespace engine
