#pragma once

#include <string>
#include <vector>

#include "Foundation/QVDataDictionary.h"
#include "Platform/Core/Ref.h"

namespace Quarvel {

// The one record type of the game: every server request and answer, saved record,
// configuration row and stored setting with structure is a tree of these. A record is a
// scalar (boolean, integer, floating value, text, 64-bit integer), an object (text keys
// to child records), an array, or a wrapped engine object. Getters convert freely
// between the scalar kinds, so callers read any member as an integer or as text
// whatever the server sent; toString writes compact JSON (QVJson reads it back).
//
// Ownership: a record made with the constructor or clone() holds one reference owned by
// its maker; containers hold one reference on each child; every getter that answers a
// child, a list, a map or a text answers it borrowed.
class QVData : public platform::Ref {
public:
    enum DATA_TYPE {
        DATA_TYPE_BOOL = 0,
        DATA_TYPE_INT = 1,
        DATA_TYPE_UINT = 2,
        DATA_TYPE_FLOAT = 3,          // kept in the double field
        DATA_TYPE_DOUBLE = 4,
        DATA_TYPE_STRING = 5,
        DATA_TYPE_OBJECT = 6,
        DATA_TYPE_ARRAY = 7,
        DATA_TYPE_ENGINE_OBJECT = 8,
        DATA_TYPE_LONG = 9,           // signed 64-bit
    };

    // Iteration follows the hash map's own order, not the order of insertion.
    typedef QVDataDictionary Dictionary;
    typedef std::vector<QVData*> List;

    explicit QVData(DATA_TYPE type);
    ~QVData() override;

    // --- access without conversion ---------------------------------------------------
    DATA_TYPE getType() const { return type_; }
    int count() const;                          // members, elements, or 1 for a scalar
    bool isArray() const { return type_ == DATA_TYPE_ARRAY; }
    bool isInteger() const { return type_ == DATA_TYPE_INT || type_ == DATA_TYPE_UINT; }
    const Dictionary* getDictionary() const { return members(); }   // null unless an object
    const List* getArray() const { return elements(); }             // null unless an array
    QVData* getItem(int index) const;           // null when out of range or not an array
    QVData* getItem(const char* key) const;     // null when absent or not an object
    bool hasProperty(const char* key) const;
    // Objects: replaces the list's content by every key (map order) and answers true;
    // any other kind answers false and leaves the list alone.
    bool getKeys(std::vector<std::string>& keys) const;

    platform::Ref* getAsEngineObject() const;
    platform::Ref* getAsEngineObject(int index) const;
    platform::Ref* getAsEngineObject(const char* key) const;

    // --- converting getters: of the record, of an element, of a member ---------------
    // A missing element or member reads as false, 0, 0.0 or the empty text.
    bool getBoolean() const;
    bool getBoolean(int index) const;
    bool getBoolean(const char* key) const;

    int getInteger() const;
    int getInteger(int index) const;
    int getInteger(const char* key) const;

    unsigned int getUInteger() const;
    unsigned int getUInteger(int index) const;
    unsigned int getUInteger(const char* key) const;

    long long getLongLong() const;
    long long getLongLong(int index) const;
    long long getLongLong(const char* key) const;

    double getDouble() const;
    double getDouble(int index) const;
    double getDouble(const char* key) const;

    float getFloat() const;
    float getFloat(int index) const;
    float getFloat(const char* key) const;

    // The text stays valid until the record next changes or converts; when given,
    // length receives its byte length.
    const char* getString(int* length = nullptr) const;
    const char* getString(int index, int* length = nullptr) const;
    const char* getString(const char* key, int* length = nullptr) const;
    void getString(std::string& out) const;

    // --- setters ----------------------------------------------------------------------
    // The key is used only when the record is an object. On an object, a scalar value
    // changes an existing scalar member in place (every holder sees it) or adds a new
    // member; on an array it appends; on any other record it makes the record itself a
    // scalar of the value's kind.
    void set(const char* key, bool value);
    void set(const char* key, int value);
    void set(const char* key, unsigned int value);
    void set(const char* key, float value);
    void set(const char* key, double value);
    void set(const char* key, long long value);
    // The first length bytes when length is 1 or more, else the whole C string; a null
    // text does nothing.
    void set(const char* key, const char* text, int length = 0);
    void set(const char* key, const std::string& text);
    // A null child removes the member; objects replace the member, arrays append.
    void set(const char* key, QVData* child);
    // Wraps an engine object (taking a reference on it); a null object does nothing.
    void set(const char* key, platform::Ref* object);

    void add(bool value) { set(nullptr, value); }
    void add(int value) { set(nullptr, value); }
    void add(unsigned int value) { set(nullptr, value); }
    void add(float value) { set(nullptr, value); }
    void add(double value) { set(nullptr, value); }
    void add(long long value) { set(nullptr, value); }
    void add(const char* text, int length = 0) { set(nullptr, text, length); }
    void add(const std::string& text) { set(nullptr, text); }
    void add(QVData* child);                    // arrays only
    // Arrays: the element at the index becomes the child (the old one released); a null
    // child or an index out of range changes nothing.
    void replaceItem(int index, QVData* child);
    void add(platform::Ref* object);            // arrays and engine-object records

    // --- other operations -------------------------------------------------------------
    void removeItem(const char* key);
    void removeItem(int index);
    // Drops every member, element and the wrapped engine object; kind and scalar values stay.
    void clear();
    QVData* clone() const;                      // deep copy with one reference
    bool equals(const QVData* other) const;     // value comparison, decided by this kind
    // Compact JSON text; valid until the record's next toString or its destruction.
    const std::string& toString() const;

private:
    // The JSON reader builds records in place: an object's map from all its members at once.
    friend class QVJsonReader;

    const Dictionary* members() const { return type_ == DATA_TYPE_OBJECT ? &map_ : nullptr; }
    const List* elements() const { return type_ == DATA_TYPE_ARRAY ? &list_ : nullptr; }
    void setScalarKind(DATA_TYPE type);
    void assignBoolean(bool value);
    void assignInteger(DATA_TYPE type, int value);
    void assignDouble(DATA_TYPE type, double value);
    void assignLong(long long value);
    void assignText(const char* text, size_t length);
    void wrap(platform::Ref* object);
    // The member to change in place for a scalar set, or null when a new record must
    // take the key; also removes a container member that a scalar replaces.
    QVData* scalarMemberFor(const char* key);
    void putMember(const char* key, QVData* child);   // takes over the caller's reference
    void appendJson(std::string& out) const;

    // A scalar's part. Only the value of the record's kind is ever read, so the kinds
    // share one field: the integer of the boolean, int and uint kinds, the floating value
    // of the float and double kinds, the 64-bit value.
    struct Scalar {
        union {
            int intValue;
            double doubleValue;
            long long longValue = 0;
        };
        std::string text;                  // the text kind's value, else getString's cache
        platform::Ref* object = nullptr;   // the wrapped engine object
    };

    DATA_TYPE type_;
    // The kind's own part, in place: an object's key map, an array's element list, or
    // the scalar's values.
    union {
        mutable Scalar scalar_;
        Dictionary map_;
        List list_;
    };
    mutable std::string* output_ = nullptr;   // the last toString, made on first use
};

} // namespace Quarvel
