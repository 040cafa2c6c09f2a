// protoc plugin that makes the generated accessors of a schema file unmask on read and
// mask on write (see Classes/Protobuf/RTSDataMask.h). It must run in the same protoc
// call as --cpp_out, after it:
//   protoc --plugin=protoc-gen-qvmask=PATH --cpp_out=OUT --qvmask_out=OUT config.proto
// Every file it is asked to generate gets masked accessors for all of its int32, uint32
// and float fields.

#include <google/protobuf/descriptor.pb.h>

#include <cctype>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

#include "qvmask_plugin.pb.h"

namespace {

using google::protobuf::DescriptorProto;
using google::protobuf::FieldDescriptorProto;
using google::protobuf::FileDescriptorProto;

// This text is pasted into generated code. The leading "::" makes the name resolve from the global
// namespace, whatever package the schema uses.
const char* const kMask = "::Quarvel::RTSDataMask::mask";
const char* const kUnmask = "::Quarvel::RTSDataMask::unmask";

// protoc lower-cases field names for the C++ accessors and appends "_" to keywords.
std::string accessorName(const std::string& fieldName) {
    // Compared with the lower-cased name, so the order below matters: a field "Class" first
    // becomes "class" and then "class_".
    static const std::set<std::string> keywords = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool",
        "break", "case", "catch", "char", "class", "compl", "const", "constexpr",
        "const_cast", "continue", "decltype", "default", "delete", "do", "double",
        "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float",
        "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace",
        "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq",
        "private", "protected", "public", "register", "reinterpret_cast", "return",
        "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
        "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef",
        "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
        "wchar_t", "while", "xor", "xor_eq"};
    std::string name;
    // The cast to unsigned char is required because tolower is undefined for negative char values.
    for (char c : fieldName) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (keywords.count(name)) name += "_";
    return name;
}

// The list has to agree with what the data writer masks: a type unmasked on read but written
// plain, or the reverse, would give wrong numbers.
bool isMaskedType(FieldDescriptorProto::Type type) {
    return type == FieldDescriptorProto::TYPE_INT32 || type == FieldDescriptorProto::TYPE_UINT32 ||
           type == FieldDescriptorProto::TYPE_FLOAT;
}

void addInsertion(qvmaskgen::Response& response, const std::string& header,
                  const std::string& point, const std::string& content) {
    // Adds an edit, not a new file: protoc looks for the named insertion point in a header that
    // --cpp_out produced in the same call and puts the content just above it. The entry belongs to
    // the response.
    qvmaskgen::Response::File* file = response.add_file();
    file->set_name(header);
    file->set_insertion_point(point);
    file->set_content(content);
}

void maskMessage(qvmaskgen::Response& response, const std::string& header,
                 const std::string& scope, const DescriptorProto& message) {
    // Builds the dotted name protoc uses in its insertion points. Scope "RTSConfig" and message
    // "A" give "RTSConfig.A"; a nested "B" then becomes "RTSConfig.A.B". Without a package there
    // is no leading dot.
    const std::string fullName = scope.empty() ? message.name() : scope + "." + message.name();
    for (const DescriptorProto& nested : message.nested_type()) {
        maskMessage(response, header, fullName, nested);
    }
    for (const FieldDescriptorProto& field : message.field()) {
        if (!isMaskedType(field.type())) continue;
        const std::string name = accessorName(field.name());
        // Uses the field name as spelled in the schema, whereas the accessor in the inserted code
        // uses the lower-cased form.
        const std::string point = fullName + "." + field.name();
        if (field.label() == FieldDescriptorProto::LABEL_REPEATED) {
            // The point lies before the generated return statement, so the inserted return takes
            // effect and the plain value is not handed out.
            addInsertion(response, header, "field_get:" + point,
                         "return " + std::string(kUnmask) + "(_internal_" + name + "(index));\n");
            addInsertion(response, header, "field_set:" + point,
                         "_internal_mutable_" + name + "()->Set(index, " + kMask + "(value));\n");
            // By this point the generated code has already appended the plain value, so the
            // insertion overwrites the last element, at size - 1, instead of adding another one.
            addInsertion(response, header, "field_add:" + point,
                         "_internal_mutable_" + name + "()->Set(_internal_" + name +
                             "_size() - 1, " + kMask + "(value));\n");
        } else {
            addInsertion(response, header, "field_get:" + point,
                         "return " + std::string(kUnmask) + "(_internal_" + name + "());\n");
            // Runs after the generated store of the plain value and replaces it with the masked
            // one.
            addInsertion(response, header, "field_set:" + point,
                         "_internal_set_" + name + "(" + kMask + "(value));\n");
        }
    }
}

} // namespace

int main() {
    // Reads raw bytes without skipping whitespace, which a binary request needs. The extra
    // parentheses keep the line from being parsed as a function declaration.
    std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    qvmaskgen::Request request;
    qvmaskgen::Response response;
    if (!request.ParseFromString(input)) {
        // Problems are reported inside the response, which is still written below; protoc prints
        // the text and fails the run.
        response.set_error("qvmask: cannot read the code generator request");
    } else {
        // The request also carries the descriptors of imported files, so the names to generate are
        // used to skip those.
        const std::set<std::string> wanted(request.file_to_generate().begin(),
                                           request.file_to_generate().end());
        for (const std::string& bytes : request.proto_file()) {
            FileDescriptorProto file;
            if (!file.ParseFromString(bytes)) {
                response.set_error("qvmask: cannot read a file descriptor");
                break;
            }
            if (!wanted.count(file.name())) continue;
            std::string base = file.name();
            // Turns "config.proto" into "config" and then "config.pb.h". A name without the suffix
            // is kept whole.
            if (base.size() > 6 && base.compare(base.size() - 6, 6, ".proto") == 0) {
                base.resize(base.size() - 6);
            }
            const std::string header = base + ".pb.h";
            // Added to each generated header, even one without a masked field, so that the
            // inserted calls find their declarations.
            addInsertion(response, header, "includes", "#include \"Protobuf/RTSDataMask.h\"\n");
            for (const DescriptorProto& message : file.message_type()) {
                maskMessage(response, header, file.package(), message);
            }
        }
    }
    std::string output;
    response.SerializeToString(&output);
    std::cout << output;
    // Only a failed write gives a non-zero exit code; an error set in the response still ends with
    // 0.
    return std::cout.good() ? 0 : 1;
}
