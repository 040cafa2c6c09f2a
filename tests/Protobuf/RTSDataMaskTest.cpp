/*
 * Checks that numeric fields of the unit data messages are held in masked form while the generated
 * accessors take and give plain values. Integers are masked by an exclusive or with a constant,
 * floats by a factor and an offset, and reflection is used to read the stored value behind the
 * accessors. Further tests cover wire input: unknown enumeration values, packed lists and missing
 * required fields. The last test walks the schema through its descriptors and matches each numeric
 * field against a table of accessors, so a field added without a table entry fails.
 */
#include "Protobuf/RTSDataMask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include "audio.pb.h"
#include "config.pb.h"

using namespace RTSConfig;
using google::protobuf::Message;
using Quarvel::RTSDataMask;

namespace {

// The stored form of an element, read past the accessors the way only reflection can;
// index -1 for a singular field.
double rawValue(const Message& message, const google::protobuf::FieldDescriptor* field, int index) {
    // Each of the three kinds below fits a double exactly, so callers can compare the results with
    // ==.
    const auto* reflection = message.GetReflection();
    switch (field->cpp_type()) {
    case google::protobuf::FieldDescriptor::CPPTYPE_INT32:
        return index < 0 ? reflection->GetInt32(message, field) : reflection->GetRepeatedInt32(message, field, index);
    case google::protobuf::FieldDescriptor::CPPTYPE_UINT32:
        return index < 0 ? reflection->GetUInt32(message, field) : reflection->GetRepeatedUInt32(message, field, index);
    case google::protobuf::FieldDescriptor::CPPTYPE_FLOAT:
        return index < 0 ? reflection->GetFloat(message, field) : reflection->GetRepeatedFloat(message, field, index);
    default:
        return 0;
    }
}

// The name is the schema's own spelling, such as attackableSize, not the lower-case accessor name.
// An unknown name gives a null field, which rawValue would dereference, so it must match exactly.
double storedValue(const Message& message, const char* fieldName, int index = -1) {
    return rawValue(message, message.GetDescriptor()->FindFieldByName(fieldName), index);
}

} // namespace

TEST(RTSDataMaskTest, EveryNumericKindRoundTripsThroughTheAccessorsAndIsStoredMasked) {
    struct Case {
        const char* label;
        double written;
        double read;      // through the accessor
        double stored;    // as the file holds it
    };
    RTSCfgUnit unit;
    unit.set_sight(160);
    unit.set_attackablesize(-35);
    unit.set_attributes(2162753u);
    // Zero is a value like any other: once set it is stored as 0 xor the mask, so the raw field is
    // not zero.
    unit.set_repairtime(0u);
    unit.set_recoverrate(0.375f);
    unit.set_thresholdpower(-1.5f);
    RTSCfgParticle particle;
    particle.add_offsetx(-12);
    particle.add_offsetx(7);
    particle.set_offsetx(1, 9);
    RTSCfgEffect effect;
    effect.add_amounts(-40.0f);
    effect.add_amounts(0.1f);
    // Masking multiplies, so the stored value grows: 3e30 times 1024 is about 3.07e33, still below
    // the float limit of about 3.4e38.
    effect.add_amounts(3e30f);
    effect.set_amounts(0, -45.5f);

    const Case cases[] = {
        {"int32", 160, double(unit.sight()), storedValue(unit, "sight")},
        {"negative int32", -35, double(unit.attackablesize()), storedValue(unit, "attackableSize")},
        {"uint32 bit set", 2162753u, double(unit.attributes()), storedValue(unit, "attributes")},
        {"uint32 zero", 0, double(unit.repairtime()), storedValue(unit, "repairTime")},
        {"float", 0.375, unit.recoverrate(), storedValue(unit, "recoverRate")},
        {"negative float", -1.5, unit.thresholdpower(), storedValue(unit, "thresholdPower")},
        {"repeated int32 added", -12, double(particle.offsetx(0)), storedValue(particle, "offsetx", 0)},
        {"repeated int32 set", 9, double(particle.offsetx(1)), storedValue(particle, "offsetx", 1)},
        {"repeated float set", -45.5, effect.amounts(0), storedValue(effect, "amounts", 0)},
        {"repeated float inexact decimal", static_cast<double>(0.1f), effect.amounts(1), storedValue(effect, "amounts", 1)},
        {"repeated float large", static_cast<double>(3e30f), effect.amounts(2), storedValue(effect, "amounts", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The comparison is exact, with no tolerance, so a mask that lost even the last bit of
        // 0.1f would fail.
        EXPECT_EQ(c.read, c.written);
        EXPECT_NE(c.stored, c.written) << "a reader that skips the accessors must see another value";
    }
    // The stored forms are exactly the masks of the values.
    EXPECT_EQ(storedValue(unit, "sight"), static_cast<double>(RTSDataMask::mask(int32_t{160})));
    EXPECT_EQ(storedValue(unit, "recoverRate"), 0.375 * 1024.0);
}

TEST(RTSDataMaskTest, AnAbsentMaskedFieldReadsTheUnmaskedImageOfZero) {
    const RTSCfgUnit unit;
    EXPECT_FALSE(unit.has_sight());
    // An absent field holds a raw 0, and the accessor unmasks it like any other: 0 xor the mask is
    // the mask itself. Code that needs a plain 0 for a missing field must ask has_sight first.
    EXPECT_EQ(unit.sight(), static_cast<int32_t>(RTSDataMask::kIntegerMask));
    EXPECT_EQ(unit.attributes(), RTSDataMask::kIntegerMask);
    // For floats the unmasking is (stored - offset) / factor, so a raw 0 gives minus the offset
    // over the factor.
    EXPECT_EQ(unit.recoverrate(), -RTSDataMask::kFloatOffset / RTSDataMask::kFloatFactor);
    // Clearing restores exactly the absent state.
    RTSCfgUnit cleared;
    cleared.set_sight(5);
    cleared.Clear();
    EXPECT_FALSE(cleared.has_sight());
    EXPECT_EQ(cleared.sight(), unit.sight());
}

TEST(RTSDataMaskTest, OnlyTheUnitDataSchemaIsMasked) {
    RTSCfgAudioFile file;
    file.set_length(1200);
    file.set_probability(0.5f);
    // Here the raw value equals the written one: 1200 and 0.5 are stored as they are, unlike the
    // fields of RTSCfgUnit.
    EXPECT_EQ(storedValue(file, "length"), 1200);
    EXPECT_EQ(storedValue(file, "probability"), 0.5);
}

TEST(RTSDataMaskTest, EnumerationFieldsDefaultToTheirFirstValue) {
    struct Case {
        const char* label;
        int value;
        int expected;
    };
    const Case cases[] = {
        {"mover type", RTSCfgMover().type(), RTS_MOVER_TYPE_NONE},
        {"glossary level", RTSCfgGlossary().level(), RTS_GLOSSARY_LEVEL_BLOCK},
        {"display type", RTSCfgDisplay().displaytype(), RTS_DISPLAY_TYPE_UNIT},
        {"fire cost type", RTSCfgFireCost().type(), RTS_WEAPON_FIRE_COST_TYPE_LIFE},
        {"upgrade level type", RTSCfgUpgrade().leveltype(), RTS_UPGRADE_LEVEL_TYPE_BY_OWNER_UNIT_LEVEL},
        {"validator compare", RTSCfgValidator().compare(), Equal},
        {"audio event", RTSCfgAudio().event(), RTS_AUDIO_EVENT_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.value, c.expected);
    }
    // The default is the first listed value, which need not be 0; for the mover type it is 1.
    EXPECT_EQ(RTSCfgMover().type(), 1);
    EXPECT_TRUE(RTS_WEAPON_FIRE_COST_TYPE_IsValid(105));
    EXPECT_FALSE(RTS_WEAPON_FIRE_COST_TYPE_IsValid(5));
}

TEST(RTSDataMaskTest, AnUnlistedEnumerationValueStaysAbsentAndTravelsAsAnUnknownField) {
    // field 1 (type) = 7, field 2 (speed) = masked 1.0, both on the wire by hand
    std::string bytes;
    {
        // The string is complete only when the coded stream is destroyed, as it then gives unused
        // buffer space back; the inner block makes that happen before the parse.
        google::protobuf::io::StringOutputStream stream(&bytes);
        google::protobuf::io::CodedOutputStream out(&stream);
        // A tag is the field number shifted left by three plus the wire type: 1 << 3 = 8 means
        // field 1 as a varint.
        out.WriteTag(1 << 3);
        out.WriteVarint32(7);
        // Wire type 5 is a fixed 32-bit value, the form of a float; field 2 gives (2 << 3) | 5 =
        // 21.
        out.WriteTag((2 << 3) | 5);
        float masked = RTSDataMask::mask(1.0f);
        uint32_t bits;
        std::memcpy(&bits, &masked, sizeof bits);
        out.WriteLittleEndian32(bits);
        out.WriteTag((99 << 3) | 0);   // a field the schema does not declare
        out.WriteVarint32(5);
    }
    RTSCfgMover mover;
    EXPECT_TRUE(mover.ParsePartialFromString(bytes));
    EXPECT_FALSE(mover.has_type());
    EXPECT_EQ(mover.type(), RTS_MOVER_TYPE_NONE);
    // The parser stores the wire bits as they come, so a plain 1.0 reads back only because masked
    // bits were written.
    EXPECT_EQ(mover.speed(), 1.0f);
    const auto& unknown = mover.GetReflection()->GetUnknownFields(mover);
    // One is field 1 with the unlisted 7, the other is the undeclared field 99.
    ASSERT_EQ(unknown.field_count(), 2);
    EXPECT_EQ(unknown.field(0).number(), 1);
    EXPECT_EQ(unknown.field(0).varint(), 7u);

    RTSCfgMover copy(mover);
    EXPECT_EQ(copy.GetReflection()->GetUnknownFields(copy).field_count(), 2);
    EXPECT_EQ(copy.speed(), 1.0f);
    // A copy must take over the raw value as it is; masking it a second time would change the
    // number.
    EXPECT_EQ(storedValue(copy, "speed"), storedValue(mover, "speed"));
}

TEST(RTSDataMaskTest, APackedFloatListReadsLikeOneTagPerElement) {
    const float values[] = {-40.0f, 40.0f, 0.25f};
    std::string unpacked, packed;
    {
        google::protobuf::io::StringOutputStream stream(&unpacked);
        google::protobuf::io::CodedOutputStream out(&stream);
        for (float v : values) {
            float masked = RTSDataMask::mask(v);
            uint32_t bits;
            std::memcpy(&bits, &masked, sizeof bits);
            // Unpacked: (7 << 3) | 5 = 61 goes before each element, so three floats take 3 * 5 =
            // 15 bytes.
            out.WriteTag((7 << 3) | 5);
            out.WriteLittleEndian32(bits);
        }
    }
    {
        google::protobuf::io::StringOutputStream stream(&packed);
        google::protobuf::io::CodedOutputStream out(&stream);
        // Packed: one tag, (7 << 3) | 2 = 58, then the length in bytes and the bare elements, 1 +
        // 1 + 12 = 14 bytes in all.
        out.WriteTag((7 << 3) | 2);
        out.WriteVarint32(static_cast<uint32_t>(sizeof values));
        for (float v : values) {
            float masked = RTSDataMask::mask(v);
            uint32_t bits;
            std::memcpy(&bits, &masked, sizeof bits);
            out.WriteLittleEndian32(bits);
        }
    }
    RTSCfgEffect a, b;
    ASSERT_TRUE(a.ParsePartialFromString(unpacked));
    ASSERT_TRUE(b.ParsePartialFromString(packed));
    ASSERT_EQ(a.amounts_size(), 3);
    ASSERT_EQ(b.amounts_size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.amounts(i), values[i]);
        EXPECT_EQ(b.amounts(i), values[i]);
    }
}

TEST(RTSDataMaskTest, AMissingRequiredFieldFailsTheCheckButKeepsWhatWasRead) {
    RTSCfgFile file;
    file.set_version(2);
    RTSCfgUnit* unit = file.add_units();
    unit->set_id("302");
    unit->set_sight(160);   // no attributes, no display
    // The partial call writes the message although required fields are missing; the full one
    // expects them to be set.
    const std::string bytes = file.SerializePartialAsString();

    RTSCfgFile parsed;
    // False here means the required check failed after the bytes were read, so the caller still
    // finds the unit in parsed.
    EXPECT_FALSE(parsed.ParseFromString(bytes));
    ASSERT_EQ(parsed.units_size(), 1);
    EXPECT_EQ(parsed.units(0).sight(), 160);
    EXPECT_NE(parsed.InitializationErrorString().find("units[0].attributes"), std::string::npos);
}

namespace {

// One int32, uint32 or float field of the unit data schema with its generated accessors,
// keyed the way reflection names it: "<message full name>.<lower-case field name>".
// Singular fields use set and get(message, 0); repeated fields add, set and get.
struct NumericField {
    const char* key;
    std::function<void(Message&, double)> set;
    // Null for a singular field; the schema walk uses this to check that the table entry has the
    // right shape.
    std::function<void(Message&, double)> add;
    std::function<void(Message&, int, double)> setAt;
    std::function<double(const Message&, int)> get;
};

// The field name is used twice: as text in the key and pasted into the accessor name.
// QV_SINGULAR(RTSCfgUnit, sight, int32_t) gives the key RTSConfig.RTSCfgUnit.sight and calls
// set_sight. The cast to Msg is unchecked, so the message passed in must be of that type.
#define QV_SINGULAR(Msg, field, Type)                                                             \
    NumericField {                                                                                \
        "RTSConfig." #Msg "." #field,                                                             \
            [](Message& m, double v) { static_cast<Msg&>(m).set_##field(static_cast<Type>(v)); }, \
            nullptr, nullptr,                                                                     \
            [](const Message& m, int) { return static_cast<double>(static_cast<const Msg&>(m).field()); } \
    }
// The set slot stays null while add and setAt are filled, the reverse of the singular form.
#define QV_REPEATED(Msg, field, Type)                                                             \
    NumericField {                                                                                \
        "RTSConfig." #Msg "." #field, nullptr,                                                    \
            [](Message& m, double v) { static_cast<Msg&>(m).add_##field(static_cast<Type>(v)); }, \
            [](Message& m, int i, double v) { static_cast<Msg&>(m).set_##field(i, static_cast<Type>(v)); }, \
            [](const Message& m, int i) { return static_cast<double>(static_cast<const Msg&>(m).field(i)); } \
    }

// The list is built once and lives until the program ends, so the pointers the schema test takes
// into it stay valid. A new numeric field in the schema needs an entry here, with the accessor
// spelling in lower case and the C++ type the accessor takes.
const std::vector<NumericField>& numericFields() {
    static const std::vector<NumericField> fields = {
        QV_SINGULAR(RTSCfgUnit, attributes, uint32_t),
        QV_SINGULAR(RTSCfgUnit, sight, int32_t),
        QV_SINGULAR(RTSCfgUnit, radius, int32_t),
        QV_SINGULAR(RTSCfgUnit, order, int32_t),
        QV_SINGULAR(RTSCfgUnit, foodground, int32_t),
        QV_SINGULAR(RTSCfgUnit, foodair, int32_t),
        QV_SINGULAR(RTSCfgUnit, category, int32_t),
        QV_SINGULAR(RTSCfgUnit, repairtime, uint32_t),
        QV_SINGULAR(RTSCfgUnit, recoverrate, float),
        QV_SINGULAR(RTSCfgUnit, attackframeindex, int32_t),
        QV_SINGULAR(RTSCfgUnit, attackablesize, int32_t),
        QV_SINGULAR(RTSCfgUnit, thresholdpower, float),
        QV_SINGULAR(RTSCfgLife, lifemax, int32_t),
        QV_SINGULAR(RTSCfgEnergy, energymax, int32_t),
        QV_SINGULAR(RTSCfgMover, speed, float),
        QV_SINGULAR(RTSCfgMover, acceleration, float),
        QV_SINGULAR(RTSCfgMover, deceleration, float),
        QV_SINGULAR(RTSCfgMover, turn, float),
        QV_SINGULAR(RTSCfgMover, turnslowdown, float),
        QV_SINGULAR(RTSCfgMover, arc, float),
        QV_SINGULAR(RTSCfgGlossary, attribute, uint32_t),
        QV_SINGULAR(RTSCfgParticle, speed, float),
        QV_SINGULAR(RTSCfgParticle, interval, float),
        QV_SINGULAR(RTSCfgParticle, rotation, float),
        QV_SINGULAR(RTSCfgParticle, direction, float),
        QV_SINGULAR(RTSCfgParticle, scale, float),
        QV_SINGULAR(RTSCfgParticle, count, int32_t),
        QV_SINGULAR(RTSCfgParticle, probability, int32_t),
        QV_SINGULAR(RTSCfgParticle, lifetime, float),
        QV_REPEATED(RTSCfgParticle, offsetx, int32_t),
        QV_REPEATED(RTSCfgParticle, offsety, int32_t),
        QV_SINGULAR(RTSCfgWeapon, targetstaticattributerequiredfilter, uint32_t),
        QV_SINGULAR(RTSCfgWeapon, targetstaticattributeexcludedfilter, uint32_t),
        QV_SINGULAR(RTSCfgWeapon, targetdynamicattributefilter, uint32_t),
        QV_SINGULAR(RTSCfgWeapon, minrange, uint32_t),
        QV_SINGULAR(RTSCfgWeapon, maxrange, uint32_t),
        QV_SINGULAR(RTSCfgWeapon, rate, uint32_t),
        QV_SINGULAR(RTSCfgWeapon, projectilecount, uint32_t),
        QV_SINGULAR(RTSCfgWeapon, projectilerate, uint32_t),
        QV_SINGULAR(RTSCfgWeapon, randomsize, uint32_t),
        QV_SINGULAR(RTSCfgWeapon, ammo, uint32_t),
        QV_SINGULAR(RTSCfgTargetPriority, firsttargetstaticattributefilter, uint32_t),
        QV_SINGULAR(RTSCfgTargetPriority, firsttargetdynamicattributefilter, uint32_t),
        QV_SINGULAR(RTSCfgFireCost, amount, uint32_t),
        QV_SINGULAR(RTSCfgEffect, targetstaticattributerequiredfilter, uint32_t),
        QV_SINGULAR(RTSCfgEffect, targetstaticattributeexcludedfilter, uint32_t),
        QV_SINGULAR(RTSCfgEffect, targetdynamicattributefilter, uint32_t),
        QV_REPEATED(RTSCfgEffect, amounts, float),
        QV_SINGULAR(RTSCfgEffect, limitrecursioncount, uint32_t),
        QV_SINGULAR(RTSCfgEffect, probability, float),
        QV_SINGULAR(RTSCfgEffectAddition, targetstaticattributefilter, uint32_t),
        QV_SINGULAR(RTSCfgEffectAddition, targetdynamicattributefilter, uint32_t),
        QV_SINGULAR(RTSCfgEffectAddition, amount, float),
        QV_SINGULAR(RTSCfgFile, version, uint32_t),
        QV_SINGULAR(RTSCfgUpgradeLevel, time, int32_t),
        QV_SINGULAR(RTSCfgUpgradeProperty, amount, float),
        QV_SINGULAR(RTSCfgCost, amount, uint32_t),
        QV_SINGULAR(RTSCfgValidator, amount, float),
        QV_SINGULAR(RTSCfgAbilityTraining, limitcount, int32_t),
        QV_SINGULAR(RTSCfgAbilityResourceFactory, time, uint32_t),
        QV_SINGULAR(RTSCfgAbilityResourceFactory, amount, uint32_t),
        QV_SINGULAR(RTSCfgAbilityResourceFactory, capacity, uint32_t),
        QV_SINGULAR(RTSCfgAbilityResourceFactory, cycletime, uint32_t),
        QV_SINGULAR(RTSCfgAbilityResourceStorage, capacity, uint32_t),
        QV_SINGULAR(RTSCfgAbilityContain, targetstaticattributefilter, uint32_t),
        QV_SINGULAR(RTSCfgAbilityContain, targetdynamicattributefilter, uint32_t),
        QV_SINGULAR(RTSCfgAbilityContain, capacity, uint32_t),
        QV_REPEATED(RTSCfgPassiveAbility, eventamounts, float),
        QV_SINGULAR(RTSCfgPassiveAbility, cd, float),
    };
    return fields;
}

#undef QV_SINGULAR
#undef QV_REPEATED

// Values of each kind that no mask leaves alone: a negative int32, a uint32 above 2^31,
// fractional and negative floats; the masked images worked out from M, F and A.
struct Sample {
    double plain;
    double masked;
};
// Gives three samples in a fixed order that the repeated part of the schema test relies on; the
// last is zero. The masked side is computed here from the constants instead of by
// RTSDataMask::mask, so a mistake in that function cannot cancel itself out.
std::vector<Sample> samplesOf(google::protobuf::FieldDescriptor::CppType type) {
    const uint32_t m = RTSDataMask::kIntegerMask;
    const float f = RTSDataMask::kFloatFactor;
    const float a = RTSDataMask::kFloatOffset;
    switch (type) {
    case google::protobuf::FieldDescriptor::CPPTYPE_INT32:
        // The cast to unsigned wraps modulo 2^32, so -1234567 becomes 4293732729 before the
        // exclusive or; the cast back gives the signed number that reflection reads.
        return {{-1234567, static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(-1234567) ^ m))},
                {160, static_cast<double>(static_cast<int32_t>(160u ^ m))},
                {0, static_cast<double>(static_cast<int32_t>(m))}};
    case google::protobuf::FieldDescriptor::CPPTYPE_UINT32:
        // 3000000000 is above the int32 limit of 2147483647, so the top bit is set and has to
        // survive the round trip.
        return {{3000000000.0, static_cast<double>(3000000000u ^ m)},
                {2162753, static_cast<double>(2162753u ^ m)},
                {0, static_cast<double>(m)}};
    default:
        return {{-0.375, static_cast<double>(-0.375f * f + a)},
                {1234.5, static_cast<double>(1234.5f * f + a)},
                {0, static_cast<double>(a)}};
    }
}

bool isNumeric(const google::protobuf::FieldDescriptor* field) {
    using FD = google::protobuf::FieldDescriptor;
    // Enumerations have a kind of their own and drop out here, although they are integers on the
    // wire.
    return field->cpp_type() == FD::CPPTYPE_INT32 || field->cpp_type() == FD::CPPTYPE_UINT32 ||
           field->cpp_type() == FD::CPPTYPE_FLOAT;
}

} // namespace

TEST(RTSDataMaskTest, EveryNumericFieldOfTheUnitDataSchemaIsStoredMaskedAndReadBackPlain) {
    std::map<std::string, const NumericField*> byKey;
    for (const NumericField& f : numericFields()) byKey[f.key] = &f;

    const google::protobuf::FileDescriptor* file = RTSCfgFile::descriptor()->file();
    ASSERT_EQ(file->name(), "config.proto");
    std::set<std::string> walked;
    // message_type_count covers top-level messages only; nested ones would not be visited.
    for (int t = 0; t < file->message_type_count(); ++t) {
        const google::protobuf::Descriptor* type = file->message_type(t);
        for (int n = 0; n < type->field_count(); ++n) {
            const google::protobuf::FieldDescriptor* field = type->field(n);
            if (!isNumeric(field)) continue;
            // The lower-case name matches the accessor spelling: attackableSize becomes
            // RTSConfig.RTSCfgUnit.attackablesize.
            const std::string key = type->full_name() + "." + field->lowercase_name();
            walked.insert(key);
            SCOPED_TRACE(key);
            auto found = byKey.find(key);
            ASSERT_NE(found, byKey.end()) << "a numeric field without its accessors in this test";
            const NumericField& accessors = *found->second;
            // A table entry made with the wrong macro would leave the needed function null, so it
            // is caught before any call.
            ASSERT_EQ(field->is_repeated(), accessors.add != nullptr);

            // New returns a message the caller owns, hence the unique_ptr. It has the concrete
            // generated class for this type, which the casts in the accessors need.
            const std::unique_ptr<Message> message(
                google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
            const std::vector<Sample> samples = samplesOf(field->cpp_type());
            if (!field->is_repeated()) {
                for (const Sample& s : samples) {
                    accessors.set(*message, s.plain);
                    // Presence must hold even after writing zero, the last sample.
                    EXPECT_TRUE(message->GetReflection()->HasField(*message, field));
                    EXPECT_EQ(rawValue(*message, field, -1), s.masked) << "written " << s.plain;
                    EXPECT_EQ(accessors.get(*message, 0), s.plain);
                }
                continue;
            }
            // Repeated: add_x stores each element masked, set_x(i) replaces one in place.
            for (const Sample& s : samples) accessors.add(*message, s.plain);
            accessors.setAt(*message, 0, samples[1].plain);
            ASSERT_EQ(message->GetReflection()->FieldSize(*message, field), 3);
            // After the adds the list is samples 0, 1, 2; replacing element 0 by sample 1 gives 1,
            // 1, 2, which for int32 is 160, 160, 0.
            const Sample expected[] = {samples[1], samples[1], samples[2]};
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(rawValue(*message, field, i), expected[i].masked) << "element " << i;
                EXPECT_EQ(accessors.get(*message, i), expected[i].plain) << "element " << i;
            }
        }
    }
    // Pins the number of numeric fields, so one that vanishes or changes to another kind is
    // noticed.
    EXPECT_EQ(walked.size(), 69u);
    // The check in the other direction: each table entry must have been met in the walk, so a
    // stale key fails.
    for (const NumericField& f : numericFields()) EXPECT_EQ(walked.count(f.key), 1u) << f.key << " is no field";
}
