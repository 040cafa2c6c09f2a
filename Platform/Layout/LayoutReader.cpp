/*
 * Builds a node tree from a JSON layout file by recursive descent, with callbacks to the owner on
 * the way. A public read installs a fresh animation manager and a Context, then readFile parses
 * one file and hands its root to readNode, which makes the node, applies the common properties,
 * reads the children and only then reports the node. A node of type "file" goes back into
 * readFile, so both methods share the Context: owner, callbacks, open files and names. Timelines
 * are read last, because their tracks find nodes by the names collected while the tree was built.
 */
#include "Platform/Layout/LayoutReader.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Layout/LayoutAnimationManager.h"
#include "Platform/Layout/LayoutCallbacks.h"

namespace platform {

namespace {

// Sub-files may hold sub-files, but a file that (through others) holds itself must end.
constexpr int kMaxDepth = 8;

// Lets a unique_ptr own the parsed document. Every cJSON pointer and valuestring taken from it is
// borrowed and ends with it, so whatever must outlive readFile is copied into a std::string or a
// number.
struct JsonDeleter {
    void operator()(cJSON* json) const { cJSON_Delete(json); }
};

// Accepts an array of exactly count numbers; a shorter or longer one is refused, not padded or
// cut. The elements are written as they are checked, so a false return can leave the first ones
// changed: [1, "a"] stores 1 and then fails.
bool readFloats(cJSON* item, float* out, int count) {
    if (!cJSON_IsArray(item) || cJSON_GetArraySize(item) != count) return false;
    for (int i = 0; i < count; ++i) {
        cJSON* v = cJSON_GetArrayItem(item, i);
        if (!cJSON_IsNumber(v)) return false;
        out[i] = static_cast<float>(v->valuedouble);
    }
    return true;
}

// Leaves out untouched on failure, so a caller can put the default in the variable first and
// ignore the result, as the font sizes do with 12. cJSON_IsNumber is false for null, so a missing
// member needs no check of its own.
bool readNumber(cJSON* item, float& out) {
    if (!cJSON_IsNumber(item)) return false;
    out = static_cast<float>(item->valuedouble);
    return true;
}

// The range is tested on the double before the cast, because converting a value that int cannot
// hold is undefined. A fraction is cut toward zero: 3.7 reads as 3, while 3000000000 is refused
// and out keeps its value.
bool readInt(cJSON* item, int& out) {
    if (!cJSON_IsNumber(item) || item->valuedouble < -2147483648.0 || item->valuedouble > 2147483647.0) return false;
    out = static_cast<int>(item->valuedouble);
    return true;
}

// The file a name stands for, so that two spellings of one file compare equal.
std::string normalPath(const std::string& name) {
    return std::filesystem::path(FileUtils::shared().fullPathForFilename(name)).lexically_normal().string();
}

// Limits first and cuts the fraction after: -5 gives 0, 300 gives 255 and 127.9 gives 127. Without
// the limits the cast of an out-of-range float would be undefined.
uint8_t clampByte(float v) {
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// On an unknown word ok turns false and the returned LEFT is only a filler, so the caller must
// test ok before it uses the value. The comparison is case-sensitive.
TextHAlignment hAlignment(const std::string& s, bool& ok) {
    ok = true;
    if (s == "left") return TextHAlignment::LEFT;
    if (s == "center") return TextHAlignment::CENTER;
    if (s == "right") return TextHAlignment::RIGHT;
    ok = false;
    return TextHAlignment::LEFT;
}

// Same contract as hAlignment: the result counts only while ok is true.
TextVAlignment vAlignment(const std::string& s, bool& ok) {
    ok = true;
    if (s == "top") return TextVAlignment::TOP;
    if (s == "center") return TextVAlignment::CENTER;
    if (s == "bottom") return TextVAlignment::BOTTOM;
    ok = false;
    return TextVAlignment::TOP;
}

} // namespace

// State of one public read, shared by the main file and all its sub-files. It lives on the stack
// of readNodeGraphFromFile, so its plain pointers to nodes and callbacks are used only during that
// call.
struct LayoutReader::Context {
    Ref* owner = nullptr;
    LayoutMemberAssigner* assigner = nullptr;
    LayoutSelectorResolver* resolver = nullptr;
    LayoutNodeLoadedListener* listener = nullptr;
    std::string file;                       // the file being read, for the log lines
    std::vector<std::string> open;          // the files being read, outermost first
    std::map<std::string, Node*> byName;   // the first node of each name, for the timelines
};

LayoutReader* LayoutReader::create() {
    auto* reader = new LayoutReader();
    reader->autorelease();
    return reader;
}

LayoutReader::LayoutReader() = default;

LayoutReader::~LayoutReader() {
    releaseAndNull(animationManager_);
}

Node* LayoutReader::readNodeGraphFromFile(const std::string& file, Ref* owner, LayoutMemberAssigner* assigner,
                                          LayoutSelectorResolver* resolver, LayoutNodeLoadedListener* listener) {
    LayoutAnimationManager* manager = LayoutAnimationManager::create();
    // The manager must be in place before readFile runs, since the root, the timelines and the
    // automatic start are all written to it. It also replaces the one of the previous read when
    // the new file turns out to be unreadable.
    assignRetained(animationManager_, manager);
    Context context;
    context.owner = owner;
    context.assigner = assigner;
    context.resolver = resolver;
    context.listener = listener;
    // The name goes in as given: resourceRoot_ is put before paths found inside layout files, not
    // before this one. Depth 0 marks the main file, the only one whose timelines are read.
    return readFile(file, context, 0);
}

// Reads one file, main or nested, and returns its root or null. There is a single exit at the end,
// so the entry pushed on context.open is popped on failure too.
Node* LayoutReader::readFile(const std::string& file, Context& context, int depth) {
    const std::string outerFile = context.file;
    context.file = file;
    // Pushed before any node is read, so that a "file" node anywhere below can see that this file
    // is still open.
    context.open.push_back(normalPath(file));
    bool ok = false;
    std::string text = FileUtils::shared().getStringFromFile(file, &ok);
    Node* root = nullptr;
    if (!ok) {
        log("LayoutReader: %s: cannot be read", file.c_str());
    } else {
        std::unique_ptr<cJSON, JsonDeleter> json(cJSON_Parse(text.c_str()));
        cJSON* rootJson = json ? cJSON_GetObjectItemCaseSensitive(json.get(), "root") : nullptr;
        // A parse error and a document that is valid JSON but no object, such as a list, end here
        // with the same log line.
        if (!json || !cJSON_IsObject(json.get())) {
            log("LayoutReader: %s: not a JSON object", file.c_str());
        } else if (!cJSON_IsObject(rootJson)) {
            log("LayoutReader: %s: no root node", file.c_str());
        } else {
            root = readNode(rootJson, context, depth);
            if (!root) {
                log("LayoutReader: %s: the root node cannot be made", file.c_str());
            } else if (depth == 0) {
                // Order matters from here on: the whole tree exists, so byName is complete for
                // readTimelines, and the timelines must be added before getSequenceId can find the
                // one named by autoPlay.
                animationManager_->setRootNode(root);
                readTimelines(cJSON_GetObjectItemCaseSensitive(json.get(), "timelines"), context);
                cJSON* autoPlay = cJSON_GetObjectItemCaseSensitive(json.get(), "autoPlay");
                if (cJSON_IsString(autoPlay)) {
                    int id = animationManager_->getSequenceId(autoPlay->valuestring);
                    if (id < 0) {
                        log("LayoutReader: %s: no timeline named %s to play", file.c_str(), autoPlay->valuestring);
                    } else {
                        animationManager_->setAutoPlaySequenceId(id);
                        // A tween time of 0 asks for no lead-in from the nodes' current values.
                        animationManager_->runAnimationsForSequenceIdTweenDuration(id, 0);
                    }
                }
            }
            // Only reports misspelt or unknown members. The timelines and autoPlay of a sub-file
            // pass without a log line although they are not read at that depth.
            for (cJSON* item = json->child; item; item = item->next) {
                std::string key = item->string ? item->string : "";
                if (key != "root" && key != "timelines" && key != "autoPlay" && key != "comment") {
                    log("LayoutReader: %s: unknown member %s skipped", file.c_str(), key.c_str());
                }
            }
        }
    }
    context.file = outerFile;
    // Only files still being read count as open, so one sub-file may be used several times side by
    // side; just a file inside itself is refused.
    context.open.pop_back();
    return root;
}

// Makes the node of one JSON object with everything below it, or returns null, in which case its
// children are not read either. The steps build on each other: create by type, apply the common
// properties, attach the children, register the name, tell the listener.
Node* LayoutReader::readNode(cJSON* json, Context& context, int depth) {
    const char* file = context.file.c_str();
    cJSON* typeJson = cJSON_GetObjectItemCaseSensitive(json, "type");
    std::string type = cJSON_IsString(typeJson) ? typeJson->valuestring : "";
    std::string path = resourceRoot_;
    // Joins folder and name as they stand, without adding a separator: "ui/" and "a.png" give
    // "ui/a.png". A missing or non-string member gives an empty string and not the bare folder,
    // which the empty() tests below rely on.
    auto resource = [&](const char* key) -> std::string {
        cJSON* v = cJSON_GetObjectItemCaseSensitive(json, key);
        return cJSON_IsString(v) ? path + v->valuestring : std::string();
    };
    auto text = [&](const char* key) -> std::string {
        cJSON* v = cJSON_GetObjectItemCaseSensitive(json, key);
        return cJSON_IsString(v) ? std::string(v->valuestring) : std::string();
    };

    Node* node = nullptr;
    // The members each type reads besides the common ones.
    std::vector<std::string> known;
    // Each branch either sets node or returns null, so the code after the chain can use node
    // unchecked. The names put in known only keep the property loop from logging them; their
    // values are read here.
    if (type == "node") {
        node = Node::create();
    } else if (type == "layer") {
        node = Layer::create();
    } else if (type == "colorLayer") {
        // Starts as opaque black; the common "color" and "opacity" members change it in the
        // property loop.
        node = LayerColor::create(Color4B(0, 0, 0, 255));
    } else if (type == "sprite") {
        known = {"image", "frame"};
        std::string image = resource("image");
        std::string frame = text("frame");
        Sprite* sprite = nullptr;
        // The image file is tried first, and the frame name serves when there is no image or it
        // fails to load.
        if (!image.empty()) sprite = Sprite::create(image);
        if (!sprite && !frame.empty()) sprite = Sprite::createWithSpriteFrameName(frame);
        if (!sprite && (!image.empty() || !frame.empty())) {
            log("LayoutReader: %s: no picture %s%s for a sprite", file, image.c_str(), frame.c_str());
        }
        // A missing picture costs only the picture: an empty sprite takes its place, so the
        // position, the name and the children of the node survive.
        node = sprite ? sprite : Sprite::create();
    } else if (type == "scale9") {
        known = {"image", "frame", "insets", "preferredSize"};
        float insets[4] = {0, 0, 0, 0};
        Rect capInsets;
        // The cap insets stay at the default Rect unless exactly four numbers are given.
        if (readFloats(cJSON_GetObjectItemCaseSensitive(json, "insets"), insets, 4)) {
            capInsets = Rect(insets[0], insets[1], insets[2], insets[3]);
        }
        std::string image = resource("image");
        std::string frame = text("frame");
        Scale9Sprite* sprite = nullptr;
        if (!image.empty()) sprite = Scale9Sprite::create(image, capInsets);
        if (!sprite && !frame.empty()) {
            // The frame is looked up here so that an unknown name leads to the empty sprite below
            // and no null frame is handed to createWithSpriteFrame.
            if (SpriteFrame* cached = SpriteFrameCache::shared().getSpriteFrameByName(frame)) {
                sprite = Scale9Sprite::createWithSpriteFrame(cached, capInsets);
            }
        }
        if (!sprite) {
            if (!image.empty() || !frame.empty()) {
                log("LayoutReader: %s: no picture %s%s for a nine-slice sprite", file, image.c_str(), frame.c_str());
            }
            sprite = Scale9Sprite::create();
        }
        float size[2];
        if (readFloats(cJSON_GetObjectItemCaseSensitive(json, "preferredSize"), size, 2)) {
            sprite->setPreferredSize(Size(size[0], size[1]));
        }
        node = sprite;
    } else if (type == "label") {
        known = {"text", "font", "fontSize", "dimensions", "hAlign", "vAlign"};
        float fontSize = 12;
        readNumber(cJSON_GetObjectItemCaseSensitive(json, "fontSize"), fontSize);
        float dims[2] = {0, 0};
        readFloats(cJSON_GetObjectItemCaseSensitive(json, "dimensions"), dims, 2);
        std::string font = text("font");
        Label* label = Label::createWithSystemFont(text("text"), font.empty() ? "Helvetica" : font, fontSize,
                                                   Size(dims[0], dims[1]));
        bool ok = true;
        // Tests for a string first, so a label without the member keeps the alignment it was
        // created with and logs nothing. An unknown word keeps it as well, but is logged.
        if (cJSON_IsString(cJSON_GetObjectItemCaseSensitive(json, "hAlign"))) {
            TextHAlignment h = hAlignment(text("hAlign"), ok);
            if (ok) label->setHorizontalAlignment(h);
            else log("LayoutReader: %s: unknown hAlign %s skipped", file, text("hAlign").c_str());
        }
        if (cJSON_IsString(cJSON_GetObjectItemCaseSensitive(json, "vAlign"))) {
            TextVAlignment v = vAlignment(text("vAlign"), ok);
            if (ok) label->setVerticalAlignment(v);
            else log("LayoutReader: %s: unknown vAlign %s skipped", file, text("vAlign").c_str());
        }
        node = label;
    } else if (type == "button") {
        known = {"title", "font", "fontSize", "preferredSize", "background", "handler", "enabled"};
        float fontSize = 12;
        readNumber(cJSON_GetObjectItemCaseSensitive(json, "fontSize"), fontSize);
        std::string font = text("font");
        ControlButton* button = ControlButton::create(text("title"), font.empty() ? "Helvetica" : font, fontSize);
        std::string background = resource("background");
        if (!background.empty()) {
            Scale9Sprite* sprite = Scale9Sprite::create(background);
            if (sprite) {
                // Only the NORMAL state gets the picture from the file; a picture that fails to
                // load leaves the button as it was created.
                button->setBackgroundSpriteForState(sprite, ControlButton::NORMAL);
            } else {
                log("LayoutReader: %s: no picture %s for a button", file, background.c_str());
            }
        }
        float size[2];
        if (readFloats(cJSON_GetObjectItemCaseSensitive(json, "preferredSize"), size, 2)) {
            button->setPreferredSize(Size(size[0], size[1]));
        }
        cJSON* enabled = cJSON_GetObjectItemCaseSensitive(json, "enabled");
        // Needs a real true or false. A number or a string leaves the button's state alone.
        if (cJSON_IsBool(enabled)) button->setEnabled(cJSON_IsTrue(enabled));
        std::string handler = text("handler");
        // The resolver is asked only for a handler that has a name, and the owner becomes the
        // target of what it answers. With no resolver the button is still made, just without an
        // action.
        if (!handler.empty() && context.resolver) {
            ControlButton::Handler resolved = context.resolver->onResolveControlSelector(context.owner, handler);
            // An owner that routes taps itself may answer no handler.
            if (resolved) button->addTargetWithActionForControlEvents(context.owner, resolved, ControlButton::TOUCH_UP_INSIDE);
        }
        node = button;
    } else if (type == "file") {
        known = {"file"};
        std::string sub = resource("file");
        std::string full = normalPath(sub);
        // Compares normalized paths with every file open at the moment, which catches direct
        // inclusion (a in a) as well as a loop through others (a, b, a). It has to come before
        // readFile, which would open the file again.
        if (std::find(context.open.begin(), context.open.end(), full) != context.open.end()) {
            log("LayoutReader: %s: sub-file %s includes itself, skipped", file, sub.c_str());
            return nullptr;
        }
        // The main file has depth 0, so with a limit of 8 the deepest file has depth 7; a "file"
        // node in that one is refused.
        if (depth + 1 >= kMaxDepth) {
            log("LayoutReader: %s: sub-file %s nested too deep, skipped", file, sub.c_str());
            return nullptr;
        }
        // The root of the sub-file itself becomes this node, with no wrapper around it. The
        // properties below are therefore applied over those the sub-file set: a position of [100,
        // 50] here replaces the root's own, and children listed here join the ones it already has.
        node = sub.empty() ? nullptr : readFile(sub, context, depth + 1);
        if (!node) {
            log("LayoutReader: %s: sub-file %s skipped", file, sub.c_str());
            return nullptr;
        }
    } else {
        log("LayoutReader: %s: unknown node type \"%s\" skipped", file, type.c_str());
        return nullptr;
    }

    // Properties every node type has.
    for (cJSON* item = json->child; item; item = item->next) {
        std::string key = item->string ? item->string : "";
        float v[4];
        int i = 0;
        bool ok = true;
        if (key == "type" || key == "name" || key == "children" || key == "comment") {
            continue;
        } else if (key == "position") {
            if ((ok = readFloats(item, v, 2))) node->setPosition(v[0], v[1]);
        } else if (key == "size") {
            if ((ok = readFloats(item, v, 2))) node->setContentSize(Size(v[0], v[1]));
        } else if (key == "anchor") {
            if ((ok = readFloats(item, v, 2))) node->setAnchorPoint(Vec2(v[0], v[1]));
        } else if (key == "ignoreAnchor") {
            if ((ok = cJSON_IsBool(item))) node->setIgnoreAnchorPointForPosition(cJSON_IsTrue(item));
        } else if (key == "scale") {
            // A single number scales both axes and a pair sets x and y: 2 and [2, 2] mean the
            // same. The pair is tried only when the value is no number, so ok reports a fault only
            // if both forms fail.
            if (readNumber(item, v[0])) node->setScale(v[0]);
            else if ((ok = readFloats(item, v, 2))) node->setScale(v[0], v[1]);
        } else if (key == "rotation") {
            if ((ok = readNumber(item, v[0]))) node->setRotation(v[0]);
        } else if (key == "visible") {
            if ((ok = cJSON_IsBool(item))) node->setVisible(cJSON_IsTrue(item));
        } else if (key == "opacity") {
            if ((ok = readNumber(item, v[0]))) node->setOpacity(clampByte(v[0]));
        } else if (key == "color") {
            if ((ok = readFloats(item, v, 3))) node->setColor(Color3B(clampByte(v[0]), clampByte(v[1]), clampByte(v[2])));
        } else if (key == "tag") {
            if ((ok = readInt(item, i))) node->setTag(i);
        } else if (key == "z") {
            if ((ok = readInt(item, i))) node->setLocalZOrder(i);
        } else if (key == "userData") {
            // Reached only by names that are not common properties. A member that belongs to
            // another type, such as "title" on a sprite, counts as unknown here.
            if ((ok = readInt(item, i))) node->setUserData(i);
        } else if (std::find(known.begin(), known.end(), key) == known.end()) {
            log("LayoutReader: %s: unknown property %s of a %s skipped", file, key.c_str(), type.c_str());
        }
        if (!ok) log("LayoutReader: %s: bad value of %s skipped", file, key.c_str());
    }

    cJSON* children = cJSON_GetObjectItemCaseSensitive(json, "children");
    if (cJSON_IsArray(children)) {
        for (cJSON* child = children->child; child; child = child->next) {
            if (!cJSON_IsObject(child)) {
                log("LayoutReader: %s: a child that is not a node skipped", file);
                continue;
            }
            Node* made = readNode(child, context, depth);
            // The child's z and tag were set while it was read, and are handed to addChild so that
            // attaching uses the same values. A child that could not be made is left out and its
            // siblings go on.
            if (made) node->addChild(made, made->getLocalZOrder(), made->getTag());
        }
    }

    cJSON* name = cJSON_GetObjectItemCaseSensitive(json, "name");
    if (cJSON_IsString(name) && name->valuestring[0] != '\0') {
        // emplace keeps the first entry of a name. Children are read before their parent gets
        // here, so if both are called "box", timelines move the child. The assigner, in contrast,
        // hears of each named node, repeated names included.
        context.byName.emplace(name->valuestring, node);
        if (context.assigner) context.assigner->onAssignLayoutMember(context.owner, name->valuestring, node);
    }
    // A sub-file's root was reported as it was read.
    if (context.listener && type != "file") context.listener->onLayoutNodeLoaded(node, this);
    return node;
}

// Turns the "timelines" list into the manager's Timeline values. A bad keyframe, track or timeline
// is dropped on its own and the rest is kept. Names of nodes in sub-files resolve too, since
// byName is shared by the whole read.
void LayoutReader::readTimelines(cJSON* list, Context& context) {
    if (!list) return;
    const char* file = context.file.c_str();
    if (!cJSON_IsArray(list)) {
        log("LayoutReader: %s: timelines that are not a list skipped", file);
        return;
    }
    for (cJSON* item = list->child; item; item = item->next) {
        cJSON* name = cJSON_GetObjectItemCaseSensitive(item, "name");
        if (!cJSON_IsString(name)) {
            log("LayoutReader: %s: a timeline without a name skipped", file);
            continue;
        }
        LayoutAnimationManager::Timeline timeline;
        timeline.name = name->valuestring;
        readNumber(cJSON_GetObjectItemCaseSensitive(item, "length"), timeline.length);
        // A missing length stays at the default 0, and a negative one is raised to it.
        if (timeline.length < 0) timeline.length = 0;
        cJSON* tracks = cJSON_GetObjectItemCaseSensitive(item, "tracks");
        // Without a list of tracks the loop does not run, and the timeline is still added under
        // its name.
        for (cJSON* t = cJSON_IsArray(tracks) ? tracks->child : nullptr; t; t = t->next) {
            cJSON* nodeName = cJSON_GetObjectItemCaseSensitive(t, "node");
            cJSON* property = cJSON_GetObjectItemCaseSensitive(t, "property");
            auto found = cJSON_IsString(nodeName) ? context.byName.find(nodeName->valuestring) : context.byName.end();
            std::string prop = cJSON_IsString(property) ? property->valuestring : "";
            LayoutAnimationManager::Track track;
            if (prop == "position") track.property = LayoutAnimationManager::Property::POSITION;
            else if (prop == "scale") track.property = LayoutAnimationManager::Property::SCALE;
            else if (prop == "rotation") track.property = LayoutAnimationManager::Property::ROTATION;
            else if (prop == "opacity") track.property = LayoutAnimationManager::Property::OPACITY;
            else if (prop == "visible") track.property = LayoutAnimationManager::Property::VISIBLE;
            else prop.clear();
            // An unknown property word was cleared above, so the empty string stands for both a
            // missing and an unknown property.
            if (found == context.byName.end() || prop.empty()) {
                log("LayoutReader: %s: a track of timeline %s without a known node or property skipped", file,
                    timeline.name.c_str());
                continue;
            }
            track.node = found->second;
            cJSON* frames = cJSON_GetObjectItemCaseSensitive(t, "keyframes");
            for (cJSON* k = cJSON_IsArray(frames) ? frames->child : nullptr; k; k = k->next) {
                LayoutAnimationManager::Keyframe key;
                cJSON* value = cJSON_GetObjectItemCaseSensitive(k, "value");
                float v[2];
                bool ok = readNumber(cJSON_GetObjectItemCaseSensitive(k, "time"), key.time);
                // All keyframes fit into x and y. A boolean becomes 1 or 0 in x, and a pair fills
                // both.
                if (ok && cJSON_IsBool(value)) {
                    key.x = cJSON_IsTrue(value) ? 1.0f : 0.0f;
                } else if (ok && readNumber(value, v[0])) {
                    key.x = v[0];
                    // A single number for a scale applies to both axes, so 1.5 gives x 1.5 and y
                    // 1.5; for any other property, such as a rotation of 90, y stays 0.
                    key.y = track.property == LayoutAnimationManager::Property::SCALE ? v[0] : 0;
                } else if (ok && readFloats(value, v, 2)) {
                    key.x = v[0];
                    key.y = v[1];
                } else {
                    log("LayoutReader: %s: a bad keyframe of timeline %s skipped", file, timeline.name.c_str());
                    continue;
                }
                // Keeps the keyframes sorted by time, as Track requires, by dropping late ones
                // instead of sorting. Times 0, 0.5, 0.3, 1 keep 0, 0.5 and 1, because 1 is
                // compared with the last one kept. Equal times both stay.
                if (!track.keyframes.empty() && key.time < track.keyframes.back().time) {
                    log("LayoutReader: %s: a keyframe out of time order in timeline %s skipped", file,
                        timeline.name.c_str());
                    continue;
                }
                track.keyframes.push_back(key);
            }
            timeline.tracks.push_back(track);
        }
        animationManager_->addTimeline(timeline);
    }
}

} // namespace platform
