#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace base {

// The runtime's 16-bit truth value: True is all bits set.
using Boolean = int16_t;
constexpr Boolean kTrue = -1, kFalse = 0;

enum class VarType : uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Byte = 17,
};

// Anything a Variant can hold by reference: controls, fonts, pictures, collections.
class Object : public std::enable_shared_from_this<Object> {
  public:
    virtual ~Object();
    virtual std::string TypeName() const = 0;
};
using ObjectRef = std::shared_ptr<Object>;

// The runtime's dynamic value. A by-reference Variant points at another Variant that it does
// not own: every read and write goes to that target, so an event handler can change the
// caller's argument. Copying a reference copies the reference; Assign copies the value.
class Variant {
  public:
    Variant() = default;
    Variant(int16_t value);
    Variant(int32_t value);
    Variant(float value);
    Variant(double value);
    Variant(std::string value);
    Variant(const char* value);
    Variant(ObjectRef value);                             // nullptr is Nothing
    Variant(std::nullptr_t) : m_type(VarType::Object) {}  // Nothing, never an empty text
    Variant(uint8_t value);
    Variant(bool) = delete;  // a Boolean is 16-bit -1/0: use FromBool

    static Variant FromBool(bool value);
    static Variant Null();
    static Variant Currency(int64_t scaledBy10000);
    static Variant Date(double daysSince18991230);
    static Variant ErrorValue(int32_t number);
    static Variant ByRef(Variant* target);

    VarType Type() const;
    bool IsByRef() const { return m_ref != nullptr; }
    Variant& Deref();
    const Variant& Deref() const;

    bool IsEmpty() const { return Type() == VarType::Empty; }
    bool IsNull() const { return Type() == VarType::Null; }
    bool IsObject() const { return Type() == VarType::Object; }
    bool IsNothing() const;  // an Object variant holding no object
    bool IsNumeric() const;  // numbers, Boolean, Empty, and strings that read as numbers
    bool IsString() const { return Type() == VarType::String; }

    // Conversions with the runtime's rules; they raise Error 13 (type mismatch) or 6 (overflow).
    int16_t ToInteger() const;
    int32_t ToLong() const;
    float ToSingle() const;
    double ToDouble() const;
    int64_t ToCurrency() const;  // scaled by 10000, rounded half to even
    double ToDate() const;
    bool ToBool() const;
    Boolean ToBoolean() const;
    uint8_t ToByte() const;
    std::string ToString() const;
    ObjectRef ToObject() const;

    // Raw stored values (no conversion); valid only for the matching Type().
    int64_t CurrencyValue() const { return Deref().m_int; }
    double DateValue() const { return Deref().m_double; }
    int32_t ErrorNumber() const { return static_cast<int32_t>(Deref().m_int); }

    // Writes the value (never a reference) into this Variant or, for a reference, its target.
    void Assign(const Variant& value);

    // Same type class and same value: numbers compare numerically, strings binary, objects by
    // identity. Null equals only Null; Empty equals Empty, 0 and "".
    bool Equals(const Variant& other) const;
    bool operator==(const Variant& other) const { return Equals(other); }

  private:
    static constexpr int kMaxRefDepth = 16;
    VarType m_type = VarType::Empty;
    int64_t m_int = 0;    // Integer, Long, Currency, Error, Boolean, Byte
    double m_double = 0;  // Single, Double, Date
    std::string m_string;
    ObjectRef m_object;
    Variant* m_ref = nullptr;
};

// The runtime's name of a variant type ("Integer", "String", "Nothing", ...), as TypeName gives.
std::string TypeNameOf(const Variant& value);

}  // namespace base
