// Writes a battle data file from its text-format source:
//   qvdatawriter <root message> <source.textproto> <output.pb>
// e.g. qvdatawriter RTSConfig.RTSCfgFile configencode.textproto configencode.pb
// The source holds plain values; every number of the masked schema file is masked here,
// through reflection and with the program's own constants, before the file is written.
// A source that does not parse or lacks a required field writes nothing and fails.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "Protobuf/RTSDataMask.h"

// The generated classes register themselves; naming one root of each schema file keeps
// their objects in the link.
#include "audio.pb.h"
#include "config.pb.h"
#include "triggers.pb.h"

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using Quarvel::RTSDataMask;

// Walks a message tree and replaces its numbers in place. Whether numbers are masked is decided
// anew for each message from the schema file that defines it, but the walk descends in either
// case, so a masked message inside an unmasked one is still reached. Each call applies the mask to
// the values it finds, so a tree must go through it only once.
void maskMessage(Message* message) {
    const Reflection* reflection = message->GetReflection();
    // The name is the path under which protoc compiled the schema; it has to equal the constant
    // exactly, or the numbers are left plain.
    const bool masked = message->GetDescriptor()->file()->name() == RTSDataMask::kMaskedSchemaFile;
    const auto* descriptor = message->GetDescriptor();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        if (field->is_repeated()) {
            const int size = reflection->FieldSize(*message, field);
            for (int k = 0; k < size; ++k) {
                // Only int32, uint32 and float values are masked, the kinds the qvmask plugin
                // gives unmasking accessors. Strings, bools, enums and 64-bit numbers fall to the
                // default and stay as parsed.
                switch (field->cpp_type()) {
                case FieldDescriptor::CPPTYPE_INT32:
                    // Reflection reads and writes the stored value directly and bypasses the
                    // generated accessors. Going through those would mask on write a second time.
                    if (masked) reflection->SetRepeatedInt32(message, field, k,
                        RTSDataMask::mask(reflection->GetRepeatedInt32(*message, field, k)));
                    break;
                case FieldDescriptor::CPPTYPE_UINT32:
                    if (masked) reflection->SetRepeatedUInt32(message, field, k,
                        RTSDataMask::mask(reflection->GetRepeatedUInt32(*message, field, k)));
                    break;
                case FieldDescriptor::CPPTYPE_FLOAT:
                    if (masked) reflection->SetRepeatedFloat(message, field, k,
                        RTSDataMask::mask(reflection->GetRepeatedFloat(*message, field, k)));
                    break;
                case FieldDescriptor::CPPTYPE_MESSAGE:
                    maskMessage(reflection->MutableRepeatedMessage(message, field, k));
                    break;
                default:
                    break;
                }
            }
        } else if (reflection->HasField(*message, field)) {
            // Reached only for fields that are set. An unset field stays unset, and no empty
            // submessage is created by MutableMessage just by visiting it.
            switch (field->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                if (masked) reflection->SetInt32(message, field,
                    RTSDataMask::mask(reflection->GetInt32(*message, field)));
                break;
            case FieldDescriptor::CPPTYPE_UINT32:
                if (masked) reflection->SetUInt32(message, field,
                    RTSDataMask::mask(reflection->GetUInt32(*message, field)));
                break;
            case FieldDescriptor::CPPTYPE_FLOAT:
                if (masked) reflection->SetFloat(message, field,
                    RTSDataMask::mask(reflection->GetFloat(*message, field)));
                break;
            case FieldDescriptor::CPPTYPE_MESSAGE:
                // The pointer refers to the submessage inside its parent, which keeps ownership,
                // so the recursion changes the tree itself.
                maskMessage(reflection->MutableMessage(message, field));
                break;
            default:
                break;
            }
        }
    }
}

// Reports text-format errors with the source's name and position.
class SourceErrors : public google::protobuf::io::ErrorCollector {
public:
    explicit SourceErrors(std::string name) : name_(std::move(name)) {}
    // Protobuf counts lines and columns from 0, editors from 1: a problem reported at 0, 4 is
    // printed as "1:5".
    void AddError(int line, int column, const std::string& message) override {
        std::cerr << name_ << ":" << line + 1 << ":" << column + 1 << ": error: " << message << "\n";
    }
    // A warning is only printed; it does not make the parse fail.
    void AddWarning(int line, int column, const std::string& message) override {
        std::cerr << name_ << ":" << line + 1 << ":" << column + 1 << ": warning: " << message << "\n";
    }

private:
    std::string name_;
};

} // namespace

// Returns 2 for wrong usage, 1 for a failure and 0 once the output is in place. The steps run from
// lookup through parsing and masking to writing, and the output path is touched only by the final
// rename.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: qvdatawriter <root message> <source.textproto> <output.pb>\n";
        return 2;
    }
    const std::string rootName = argv[1];
    const std::string sourcePath = argv[2];
    const std::string outputPath = argv[3];

    // Touch the three schema files so their descriptors are in the generated pool.
    (void)RTSConfig::RTSCfgFile::descriptor();
    (void)RTSConfig::RTSCfgAudioDataFile::descriptor();
    (void)RTSConfig::RTSCfgTriggerData::descriptor();

    // The name must be fully qualified, package included, such as RTSConfig.RTSCfgFile. An unknown
    // name gives null.
    const auto* descriptor =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(rootName);
    if (!descriptor) {
        std::cerr << "qvdatawriter: unknown message " << rootName << "\n";
        return 1;
    }
    // The prototype belongs to the factory; New makes a separate, empty message of the compiled
    // class, which the caller owns.
    std::unique_ptr<Message> root(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());

    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) {
        std::cerr << "qvdatawriter: cannot read " << sourcePath << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    // The parser keeps only a pointer to this object, so it has to exist until parsing is done.
    SourceErrors errors(sourcePath);
    google::protobuf::TextFormat::Parser parser;
    parser.RecordErrorsTo(&errors);
    // The collector has already printed the details by the time this fails, so nothing is added
    // here.
    if (!parser.ParseFromString(text.str(), root.get())) {
        return 1;
    }
    if (!root->IsInitialized()) {
        std::cerr << sourcePath << ": error: missing required fields: "
                  << root->InitializationErrorString() << "\n";
        return 1;
    }

    // Comes after the source has been checked and before encoding, so that the bytes written hold
    // the masked numbers the accessors expect to unmask.
    maskMessage(root.get());

    // Encoding into memory first means that a failure here has not yet created a file.
    std::string bytes;
    if (!root->SerializeToString(&bytes)) {
        std::cerr << "qvdatawriter: cannot encode " << sourcePath << "\n";
        return 1;
    }
    // Placed beside the output so that the rename stays within one directory. The output name thus
    // keeps its old content while the new bytes are being written.
    const std::string temporary = outputPath + ".tmp";
    {
        // The enclosing block ends the stream's life, which flushes and closes the file before it
        // is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "qvdatawriter: cannot write " << temporary << "\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), outputPath.c_str()) != 0) {
        std::cerr << "qvdatawriter: cannot write " << outputPath << "\n";
        return 1;
    }
    return 0;
}
