// A property-list value: what plists, level files and particle configs are read into.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Boolean, Integer, Real, String, Array, Dictionary };

    Value() = default;
    Value(bool v) : m_data(v) {}
    Value(int v) : m_data(static_cast<long long>(v)) {}
    Value(long long v) : m_data(v) {}
    Value(double v) : m_data(v) {}
    Value(const char* v) : m_data(std::string(v)) {}
    Value(std::string v) : m_data(std::move(v)) {}
    Value(ValueVector v) : m_data(std::move(v)) {}
    Value(ValueMap v) : m_data(std::move(v)) {}

    Type getType() const { return static_cast<Type>(m_data.index()); }
    bool isNull() const { return getType() == Type::Null; }

    // Conversions read loosely, as content is written by hand: a missing or mismatched value reads as
    // zero, false or empty; numbers and numeric strings convert into one another.
    bool asBool() const;
    int asInt() const;
    long long asInt64() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // Empty containers for values of another type. The non-const forms turn such a value into an empty
    // container first, so what is added to it stays in the value.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    // Dictionary lookup; a missing key (or a non-dictionary) gives a null value.
    const Value& operator[](const std::string& key) const;
    bool hasKey(const std::string& key) const;

    bool operator==(const Value& other) const { return m_data == other.m_data; }

private:
    std::variant<std::monostate, bool, long long, double, std::string, ValueVector, ValueMap> m_data;
};

} // namespace engine
