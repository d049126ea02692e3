/*
 * Loads a movie from an in-memory map of files. It parses the entry JSON, reads its stage and
 * fonts, and gathers the raw symbol objects from the entry and from each included file. It then
 * works out every symbol's kind before reading any symbol, because checking a placement or a class
 * needs the kind of the symbol it names. Parsed documents are kept in a std::list, so the Fields
 * held by each WrittenSymbol stay pointing at live JSON as more files are parsed. Once symbol 0 is
 * checked to be a clip, each symbol is read through define, and the finished Movie is moved out.
 */
#include "content/loader.h"

#include <charconv>
#include <list>
#include <map>
#include <optional>
#include <set>

#include "content/art_files.h"
#include "content/json_fields.h"
#include "content/movie_index.h"
#include "content/symbol_reader.h"
#include "content/timeline_baker.h"

namespace content {

namespace {

// Builds the label used in error locations: id 7 with title "gear" gives `symbol 7 (gear)`, and an
// empty title gives just `symbol 7`.
std::string symbolName(int id, const std::string& title) {
    return "symbol " + std::to_string(id) + (title.empty() ? "" : " (" + title + ")");
}

// A symbol as written, before it is read: reading one needs the kinds of all the others.
struct WrittenSymbol {
    // Points into a document held in MovieLoader::documents_; its where already names the file and
    // the symbol.
    Fields fields;
    std::string kind;           // a copy's is its original's, once resolved
    std::optional<int> copyOf;  // the original of a copy
};

// load moves movie_ out at its end and leaves written_ filled, so an instance serves a single
// load.
class MovieLoader {
public:
    explicit MovieLoader(const FileMap& files) : files_(files) {}

    player::Movie load(const std::string& entry) {
        auto file = files_.find(entry);
        if (file == files_.end()) Where(entry).fail("no such file");
        // emplace_back on a std::list never moves earlier elements, so references into documents
        // parsed before stay valid.
        const Json& json = documents_.emplace_back(parseFile(entry, file->second));
        Fields top(json, Where(entry));
        top.allowOnly({"stage", "fonts", "classes", "include", "symbols"});

        // The stage is required; fonts, symbols, includes and classes are each optional.
        readStage(top.object("stage"));
        if (top.has("fonts")) readFonts(top.array("fonts"), top.where().in("\"fonts\""));
        // The entry's symbols are collected before the included files' symbols, so a duplicate id
        // found in an included file is reported as a second definition, naming the entry as the
        // first.
        if (top.has("symbols")) collectSymbols(top);
        if (top.has("include")) readIncludes(top);
        // This runs only after every file is collected, since a copy may name an original written
        // in another file.
        resolveKinds();
        checkMainTimeline(top.where());
        // Classes are read after the kinds are known, because readClasses looks each id up in
        // kinds_.
        if (top.has("classes")) readClasses(top.object("classes"));

        MovieIndex index{files_, kinds_, fontFamilies_, movie_, ids_};
        // written_ is ordered by id, but define reads an original on demand, so a copy may have a
        // lower id than its original; each symbol is still read once.
        for (const auto& [id, written] : written_) define(id, index);
        return std::move(movie_);
    }

private:
    void readStage(const Fields& stage) {
        stage.allowOnly({"width", "height", "frameRate", "background"});
        movie_.width = stage.number("width");
        movie_.height = stage.number("height");
        movie_.frameRate = stage.number("frameRate");
        // Zero and negative values are rejected, e.g. a frameRate of 0.
        if (movie_.width <= 0 || movie_.height <= 0 || movie_.frameRate <= 0) {
            stage.where().fail("width, height and frameRate must be above 0");
        }
        // With kLargestStage at 2000, a width of 2000 passes and 2001 fails.
        if (movie_.width > kLargestStage || movie_.height > kLargestStage)
            stage.where().fail("width and height must be at most " + std::to_string(kLargestStage));
        movie_.background = stage.color("background", movie_.background);
    }

    void readFonts(const Json& list, const Where& where) {
        // Fonts are read before any symbol, while kinds_ is still empty; useAsset needs only the
        // files and the movie.
        MovieIndex index{files_, kinds_, fontFamilies_, movie_, ids_};
        for (size_t i = 0; i < list.size(); ++i) {
            Fields font(list[i], where.in("font " + std::to_string(i + 1)));
            font.allowOnly({"family", "bold", "file"});
            player::FontFace face{font.text("family"), font.boolean("bold", false),
                                  index.useAsset(font, "file")};
            // useAsset has just added the path to movie_.assets, so at() finds it.
            if (!isReadableFont(movie_.assets.at(face.asset)))
                font.where().in("\"file\"").fail(inQuotes(face.asset) + " is not a font FreeType can read");
            // Faces are compared by family and boldness, so one family may have both a bold and a
            // regular face.
            for (const auto& other : movie_.fonts) {
                if (other.family == face.family && other.bold == face.bold)
                    font.where().fail("the same face twice");
            }
            // checkFont later consults this set; a family with two faces is recorded once.
            fontFamilies_.insert(face.family);
            movie_.fonts.push_back(std::move(face));
        }
    }

    void readIncludes(const Fields& top) {
        const Json& includes = top.array("include");
        // Paths already included in this list are kept here, so naming the same file twice fails.
        std::set<std::string> seen;
        for (const Json& item : includes) {
            Where where = top.where().in("\"include\"");
            std::string path = textValue(item, where);
            if (!seen.insert(path).second) where.fail(inQuotes(path) + " included twice");
            auto file = files_.find(path);
            if (file == files_.end()) where.fail("no file " + inQuotes(path));
            const Json& json = documents_.emplace_back(parseFile(path, file->second));
            Fields included(json, Where(path));
            included.allowOnly({"symbols"});
            // An included file must have a "symbols" array; collectSymbols reads it without
            // checking that it is there.
            collectSymbols(included);
        }
    }

    void collectSymbols(const Fields& file) {
        const Json& list = file.array("symbols");
        for (size_t i = 0; i < list.size(); ++i) {
            // This first view has only a positional location; it is used to read the id and title,
            // so that the real location can name the symbol.
            Fields unnamed(list[i], file.where().in("\"symbols\" item " + std::to_string(i + 1)));
            int id = unnamed.integer("id");
            if (id < 0) unnamed.where().fail("\"id\" must not be negative");
            Where where = file.where().in(symbolName(id, unnamed.text("title", "")));
            // try_emplace keeps the first definition and reports whether this id was new.
            auto [it, added] =
                written_.try_emplace(id, WrittenSymbol{Fields(list[i], where), "", std::nullopt});
            if (!added) {
                // Keeps the text before the first ": " of the first definition's location; if
                // there is none, find gives npos and the whole text is kept.
                std::string first = it->second.fields.where().text();
                where.fail("defined twice (first in " + first.substr(0, first.find(": ")) + ")");
            }
        }
    }

    // Two passes: the first records the kind of every symbol that states one, and the second
    // follows each copy's chain to an original that has one.
    void resolveKinds() {
        for (auto& [id, written] : written_) {
            const Fields& fields = written.fields;
            if (fields.has("kind") && fields.has("copyOf"))
                fields.where().fail("both \"kind\" and \"copyOf\"");
            if (fields.has("copyOf")) {
                // A copy's kind stays empty until the second pass.
                written.copyOf = fields.integer("copyOf");
                continue;
            }
            written.kind = fields.text("kind");
            if (!isSymbolKind(written.kind)) fields.where().fail("unknown kind " + inQuotes(written.kind));
            kinds_[id] = written.kind;
        }
        for (auto& [id, written] : written_) {
            if (!written.copyOf) continue;
            // Holds the ids visited. For example, if 5 is a copy of 6 and 6 is a copy of 5,
            // starting at 5 gives {5}, then 6 is added, then 5 is met again and the loop is
            // reported.
            std::set<int> chain{id};
            const WrittenSymbol* original = &written;
            while (original->copyOf) {
                int next = *original->copyOf;
                auto it = written_.find(next);
                // The unknown id is reported at the symbol whose copyOf names it, which may be a
                // later link rather than the copy being resolved.
                if (it == written_.end())
                    original->fields.where().fail("copyOf: unknown symbol " + std::to_string(next));
                if (!chain.insert(next).second) written.fields.where().fail("copyOf goes round in a loop");
                original = &it->second;
            }
            // The chain ends at a symbol with no copyOf, whose kind the first pass set; copies in
            // between are skipped, whatever state they are in.
            written.kind = original->kind;
            kinds_[id] = written.kind;
        }
    }

    void checkMainTimeline(const Where& entry) {
        auto main = written_.find(0);
        if (main == written_.end()) entry.fail("no symbol 0, the main timeline");
        // Runs after resolveKinds, so a copy of a clip also qualifies as the main timeline.
        if (main->second.kind != "clip") {
            main->second.fields.where().fail("the main timeline must be a clip, not a " + main->second.kind);
        }
    }

    void readClasses(const Fields& classes) {
        for (const auto& [key, value] : classes.json().items()) {
            Where where = classes.where().in(inQuotes(key));
            int id = -1;
            // from_chars must consume the whole key: "12a" stops at 'a' and fails; "-3" parses but
            // fails the sign check; "+3" is not accepted by from_chars.
            auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
            if (error != std::errc() || end != key.data() + key.size() || id < 0)
                where.fail("not a symbol number");
            auto kind = kinds_.find(id);
            if (kind == kinds_.end()) where.fail("unknown symbol " + key);
            if (kind->second != "clip")
                where.fail("symbol " + key + " is a " + kind->second + "; only clips have classes");
            std::string name = textValue(value, where);
            if (name.empty()) where.fail("no class name");
            movie_.classes[id] = name;
        }
    }

    // Reads a symbol once, its original first if it is a copy.
    const player::Symbol& define(int id, MovieIndex& index) {
        if (auto done = movie_.symbols.find(id); done != movie_.symbols.end()) return done->second;
        const WrittenSymbol& written = written_.at(id);
        // resolveKinds has already rejected copy loops and unknown originals, so this recursion
        // ends.
        player::Symbol symbol = written.copyOf
                                    ? copySymbol(written.fields, define(*written.copyOf, index), ids_)
                                    : readSymbol(written.fields, written.kind, index);
        return movie_.symbols.emplace(id, std::move(symbol)).first->second;
    }

    const FileMap& files_;
    player::Movie movie_;
    std::list<Json> documents_;  // the parsed files; WrittenSymbol points into them
    // Raw symbols by id, filled from the entry and the included files.
    std::map<int, WrittenSymbol> written_;
    // Filled by resolveKinds and shared by reference with every MovieIndex.
    std::map<int, std::string> kinds_;
    std::set<std::string> fontFamilies_;
    // One counter serves the reading of every symbol, including copies renumbered by copySymbol.
    ObjectIds ids_;
};

}  // namespace

// The returned movie's assets point into `files`.
player::Movie loadMovie(const FileMap& files, const std::string& entry) {
    return MovieLoader(files).load(entry);
}

}  // namespace content
