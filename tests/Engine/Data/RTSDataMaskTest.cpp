/*
 * Checks that the unit data schema stores its numbers masked while the generated accessors give
 * the plain values. A setter masks, a getter unmasks, and parsing and copying carry the stored
 * form over unchanged. The tests compare the accessors with storedValue(), which reads through
 * reflection and so sees the masked number, or they build wire bytes by hand to feed the parser.
 * Beside the masks they cover enumeration defaults, unknown values, packed lists and missing
 * required fields.
 */
#include "Engine/Data/RTSDataMask.h"

#include <gtest/gtest.h>

#include <cstring>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/unknown_field_set.h>

#include "audio.pb.h"
#include "config.pb.h"

using namespace RTSConfig;
using google::protobuf::Message;
using Quarvel::RTSDataMask;

namespace {

// The stored form, read past the accessors the way only reflection can.
double storedValue(const Message& message, const char* fieldName, int index = -1) {
    // The name is the schema's own spelling, such as attackableSize, not the lower-case accessor
    // name. FindFieldByName gives null for an unknown name and the switch would then read through
    // it, so a misspelt name crashes. An index below 0 reads a singular field, any other index an
    // element of a repeated one.
    const auto* field = message.GetDescriptor()->FindFieldByName(fieldName);
    const auto* reflection = message.GetReflection();
    switch (field->cpp_type()) {
    case google::protobuf::FieldDescriptor::CPPTYPE_INT32:
        return index < 0 ? reflection->GetInt32(message, field) : reflection->GetRepeatedInt32(message, field, index);
    case google::protobuf::FieldDescriptor::CPPTYPE_UINT32:
        return index < 0 ? reflection->GetUInt32(message, field) : reflection->GetRepeatedUInt32(message, field, index);
    case google::protobuf::FieldDescriptor::CPPTYPE_FLOAT:
        return index < 0 ? reflection->GetFloat(message, field) : reflection->GetRepeatedFloat(message, field, index);
    default:
        // Other field types read as 0, so a new kind needs its own case before it can be tested
        // here.
        return 0;
    }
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
    unit.set_repairtime(0u);
    unit.set_recoverrate(0.375f);
    unit.set_thresholdpower(-1.5f);
    RTSCfgParticle particle;
    particle.add_offsetx(-12);
    particle.add_offsetx(7);
    // Elements are written both by add and by set, since each must mask: this one is 7 first and
    // then 9.
    particle.set_offsetx(1, 9);
    RTSCfgEffect effect;
    effect.add_amounts(-40.0f);
    effect.add_amounts(0.1f);
    effect.add_amounts(3e30f);
    effect.set_amounts(0, -45.5f);

    // 0.1f and 3e30f are widened to double because the accessor returns a float: the double 0.1
    // would not equal it. Zero is listed because its stored form must differ from 0 too.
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
        EXPECT_EQ(c.read, c.written);
        EXPECT_NE(c.stored, c.written) << "a reader that skips the accessors must see another value";
    }
    // The stored forms are exactly the masks of the values.
    EXPECT_EQ(storedValue(unit, "sight"), static_cast<double>(RTSDataMask::mask(int32_t{160})));
    // The float is stored scaled: 0.375 x 1024 = 384, which a float holds exactly.
    EXPECT_EQ(storedValue(unit, "recoverRate"), 0.375 * 1024.0);
}

TEST(RTSDataMaskTest, AnAbsentMaskedFieldReadsTheUnmaskedImageOfZero) {
    const RTSCfgUnit unit;
    EXPECT_FALSE(unit.has_sight());
    // The getter unmasks whatever is stored, also the default 0 of an unset field, so an absent
    // value does not read as 0. Code that cares must ask has_sight() first.
    EXPECT_EQ(unit.sight(), static_cast<int32_t>(RTSDataMask::kIntegerMask));
    EXPECT_EQ(unit.attributes(), RTSDataMask::kIntegerMask);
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
    // An unset enumeration reads as the first value listed in the schema, which need not be
    // numbered 0: here it is 1.
    EXPECT_EQ(RTSCfgMover().type(), 1);
    EXPECT_TRUE(RTS_WEAPON_FIRE_COST_TYPE_IsValid(105));
    EXPECT_FALSE(RTS_WEAPON_FIRE_COST_TYPE_IsValid(5));
}

TEST(RTSDataMaskTest, AnUnlistedEnumerationValueStaysAbsentAndTravelsAsAnUnknownField) {
    // field 1 (type) = 7, field 2 (speed) = masked 1.0, both on the wire by hand
    std::string bytes;
    {
        // The inner block matters: the streams trim and finish the string when they are destroyed,
        // so bytes is complete only after it.
        google::protobuf::io::StringOutputStream stream(&bytes);
        google::protobuf::io::CodedOutputStream out(&stream);
        // A tag is the field number shifted left by 3 plus the wire type: 0 for a varint, 2 for
        // length-delimited data, 5 for four fixed bytes. Field 1 as a varint gives 8, and field 2
        // as fixed bytes below gives 2 x 8 + 5 = 21.
        out.WriteTag(1 << 3);
        out.WriteVarint32(7);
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
    EXPECT_EQ(mover.speed(), 1.0f);
    const auto& unknown = mover.GetReflection()->GetUnknownFields(mover);
    // The unlisted value 7 and the undeclared field 99 are both kept, in wire order, so the
    // message can be written again without losing either.
    ASSERT_EQ(unknown.field_count(), 2);
    EXPECT_EQ(unknown.field(0).number(), 1);
    EXPECT_EQ(unknown.field(0).varint(), 7u);

    RTSCfgMover copy(mover);
    EXPECT_EQ(copy.GetReflection()->GetUnknownFields(copy).field_count(), 2);
    EXPECT_EQ(copy.speed(), 1.0f);
    // The copy must take the stored form as it is; masking it a second time would change the
    // speed.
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
            out.WriteTag((7 << 3) | 5);
            out.WriteLittleEndian32(bits);
        }
    }
    {
        google::protobuf::io::StringOutputStream stream(&packed);
        google::protobuf::io::CodedOutputStream out(&stream);
        out.WriteTag((7 << 3) | 2);
        // One length of 3 x 4 = 12 bytes covers the whole list, in place of a tag before each
        // element.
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
    const std::string bytes = file.SerializePartialAsString();

    RTSCfgFile parsed;
    // ParseFromString reads the data first and checks the required fields afterwards, so false
    // does not mean that the message is empty.
    EXPECT_FALSE(parsed.ParseFromString(bytes));
    ASSERT_EQ(parsed.units_size(), 1);
    EXPECT_EQ(parsed.units(0).sight(), 160);
    EXPECT_NE(parsed.InitializationErrorString().find("units[0].attributes"), std::string::npos);
}
