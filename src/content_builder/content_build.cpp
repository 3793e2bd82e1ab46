/*
 * Builds the game's content from a source folder: bundles, resource files and the manifest that
 * lists the bundles. Run sorts the sources into units, names their assets, checks translations,
 * makes the assets of changed units on one thread pool, writes them on a second, and last saves
 * the state and the manifest. Naming comes before making because the document jobs are handed the
 * finished indexes. Most problems become faults of their unit, so that the other units still build
 * and one run can report many faults.
 */
#include "content_builder/content_build.h"

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include "content_builder/asset_index.h"
#include "content_builder/build_state.h"
#include "content_builder/bundle_writer.h"
#include "content_builder/component_schema.h"
#include "content_builder/content_error.h"
#include "content_builder/digest.h"
#include "content_builder/document_set.h"
#include "content_builder/files.h"
#include "content_builder/thread_pool.h"
#include "content_builder/translation_check.h"

namespace nimbrel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBundlesFolder = "bundles";
constexpr std::string_view kResourcesFolder = "resources";
constexpr std::string_view kSharedFolder = "shared";
// The shared pictures lie under this folder in every bundle that uses them, and among the resources.
constexpr std::string_view kSharedAssets = "Shared/";
constexpr std::string_view kSchemaFile = "components.json";
constexpr std::string_view kManifestFile = "manifest.json";
constexpr std::string_view kBundleExtension = ".bundle";
constexpr std::string_view kScratchFolder = "content-scratch";
constexpr std::string_view kLocalesFolder = "resources/Locales";

// The characters go through unsigned char because std::tolower is undefined for negative values,
// which bytes above 127 can be where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

/// The manifest looks a bundle up by the text before the first "." of a requested name, so a base
/// name holds no dot; nor anything else that does not belong in a file name or an address.
bool IsBaseName(std::string_view name) {
  // "ship-01" passes and "ship.v2" does not. The test for empty is needed because all_of is true
  // of an empty range.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
}

// Written with forward slashes, which Scan relies on when it splits off the top folder.
std::string GenericRelative(const fs::path& file, const fs::path& base) {
  return fs::relative(file, base).generic_string();
}

/// A path that the state file names, to be deleted: only plain relative paths inside the folder.
bool IsSafeRelative(const std::string& path) {
  // Whole path parts are compared, so "Fonts/a..b.png" passes while "Fonts/../x" does not. An
  // empty path is refused because it would name the output folder itself.
  const fs::path relative(path);
  if (relative.empty() || relative.is_absolute()) return false;
  return std::none_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; });
}

/// A bundle, or one folder of built-in resources.
struct Unit {
  // "bundles/Ships", "resources/Fonts", or plain "resources" for the files at the top. The state
  // file knows the unit by this id from one build to the next.
  std::string id;
  bool bundle = false;
  std::string baseName;  // of a bundle
  std::string prefix;    // of a resource folder: "Fonts/", or "" for files at the top
  fs::path folder;
  std::vector<Source> documents;
  std::vector<std::pair<const Generator*, Source>> generated;
  // Null for a unit without documents.
  std::unique_ptr<DocumentSet> documentSet;
  std::unique_ptr<AssetIndex> index;  // a bundle's own; resources share one
  // Kept without the prefix, as the assets that the jobs hand in are, since WriteOutputs compares
  // the two sets.
  std::set<std::string> expected;     // the asset names planned
  // The digest of what the unit is built from; equal to the last build's, it allows the unit to be
  // skipped.
  std::string inputs;
  bool dirty = false;

  std::mutex mutex;  // guards what the jobs hand in
  std::vector<Asset> assets;
  std::vector<std::string> faults;
  // Path relative to the output folder, to the file's digest. An unchanged unit takes these over
  // from the state file.
  std::map<std::string, std::string> outputs;

  // For use once jobs of the unit may be running. The planning steps, which run on one thread, add
  // to faults directly.
  void Fault(const std::string& text) {
    std::lock_guard lock(mutex);
    faults.push_back(text);
  }
  bool Faulty() {
    std::lock_guard lock(mutex);
    return !faults.empty();
  }
};

std::vector<fs::path> FilesUnder(const fs::path& folder) {
  std::vector<fs::path> files;
  for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::recursive_directory_iterator();
       ++entry) {
    // Editors and version control keep their own files and folders under names that begin with a dot.
    if (entry->path().filename().string().starts_with(".")) {
      // Passing over the entry is not enough: the iterator would still go down into a folder such
      // as ".git".
      if (entry->is_directory()) entry.disable_recursion_pending();
      continue;
    }
    if (entry->is_regular_file()) files.push_back(entry->path());
  }
  // The file system lists entries in no fixed order; sorting gives the same units and the same
  // faults on every machine.
  std::sort(files.begin(), files.end());
  return files;
}

class ContentBuild {
 public:
  explicit ContentBuild(const ContentBuildOptions& options) : options(options) {}

  // The order matters. The state is read before anything is written, since later steps compare
  // with the last build. All units are planned before any is made, because the resource units
  // share one index and their input digests take in each other's asset names.
  ContentBuildReport Run() {
    identity = BuilderIdentity();
    Scan();
    const BuildState previous = BuildState::Load(options.state);
    for (auto& unit : units) Plan(*unit);
    CheckTranslations();
    MakeAssets(previous);
    WriteOutputs(previous);
    Finish(previous);
    return report;
  }

 private:
  /// Any change to the builder itself builds everything again.
  static std::string BuilderIdentity() {
    std::error_code error;
    // On Linux this link names the running executable, so the digest changes when the builder's
    // own bytes do.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string("unknown") : Digest::OfFile(self);
  }

  Unit& NewUnit(std::string id) {
    // Units are held by pointer because a mutex cannot be moved, and because references to a unit
    // must stay valid while the vector grows.
    units.push_back(std::make_unique<Unit>());
    units.back()->id = std::move(id);
    return *units.back();
  }

  void Scan() {
    const fs::path bundles = options.sources / kBundlesFolder;
    // Lower-case name to unit id. Output files are named in lower case, so "Ships" and "ships"
    // would both be written to ships.bundle; the first in sorted order is kept and the other is
    // reported.
    std::map<std::string, std::string> lowerNames;
    if (fs::is_directory(bundles)) {
      std::vector<fs::path> folders;
      for (const fs::directory_entry& entry : fs::directory_iterator(bundles)) {
        if (entry.is_directory()) folders.push_back(entry.path());
      }
      std::sort(folders.begin(), folders.end());
      for (const fs::path& folder : folders) {
        const std::string name = folder.filename().string();
        const std::string id = std::string(kBundlesFolder) + "/" + name;
        if (!IsBaseName(name)) {
          report.faults.push_back(id + ": a bundle's name holds only letters, digits, '_' and '-'");
          continue;
        }
        if (const auto [at, added] = lowerNames.emplace(Lower(name), id); !added) {
          report.faults.push_back(id + ": has the same name as " + at->second + " but for letter case");
          continue;
        }
        Unit& unit = NewUnit(id);
        unit.bundle = true;
        unit.baseName = name;
        unit.folder = folder;
        unit.index = std::make_unique<AssetIndex>(AssetIndex::Match::IgnoringCase);
      }
    }
    const fs::path resources = options.sources / kResourcesFolder;
    if (fs::is_directory(resources)) {
      std::map<std::string, Unit*> byFolder;
      for (const fs::path& file : FilesUnder(resources)) {
        const std::string relative = GenericRelative(file, resources);
        const size_t slash = relative.find('/');
        const std::string top = slash == std::string::npos ? "" : relative.substr(0, slash);
        // The slot is null the first time a folder is met. "Fonts/latin/a.ttf" belongs to the unit
        // "Fonts", and "logo.png", which has no slash, to the unit with the empty name.
        Unit*& unit = byFolder[top];
        if (!unit) {
          unit = &NewUnit(std::string(kResourcesFolder) + (top.empty() ? "" : "/" + top));
          unit->prefix = top.empty() ? "" : top + "/";
          unit->folder = top.empty() ? resources : resources / top;
        }
      }
    }
    ScanShared();
    for (auto& unit : units) {
      // ScanShared has already added this unit's sources. Added again, the assets would be named
      // twice and the index would refuse them.
      if (unit->id == SharedResourcesId()) continue;
      for (const fs::path& file : FilesUnder(unit->folder)) {
        // Files at the top of resources/ belong to the unit of the top; those below to their folder's.
        if (!unit->bundle && unit->prefix.empty() && file.parent_path() != unit->folder) continue;
        AddSource(*unit, file);
      }
    }
  }

  static std::string SharedResourcesId() {
    return std::string(kResourcesFolder) + "/" +
           std::string(kSharedAssets.substr(0, kSharedAssets.size() - 1));
  }

  /// The shared folder holds the templates that every bundle may extend (the interface's panel, button,
  /// slider...) and the pictures they name. Its pictures are built once among the resources and again
  /// into every bundle whose templates extend a shared one, all under "Shared/".
  void ScanShared() {
    const fs::path folder = options.sources / kSharedFolder;
    if (!fs::is_directory(folder)) return;
    Unit& pictures = NewUnit(SharedResourcesId());
    pictures.prefix = std::string(kSharedAssets);
    pictures.folder = folder;
    for (const fs::path& file : FilesUnder(folder)) {
      Source source;
      source.file = file;
      source.display = GenericRelative(file, options.sources);
      source.relative = GenericRelative(file, folder);
      if (DocumentSet::IsDocument(source.relative)) {
        if (!source.relative.ends_with(".prefab.json")) {
          pictures.faults.push_back(source.display + ": only templates and the assets they name are shared");
          continue;
        }
        // Templates are set aside and not built by themselves; each unit with documents gets them
        // in Plan, to extend.
        sharedTemplates.push_back(std::move(source));
        continue;
      }
      AddSource(pictures, file);
    }
    if (pictures.generated.empty() && pictures.faults.empty()) units.pop_back();
    for (const auto& [generator, source] : pictures.generated) {
      // A bundle has no prefix, so the folder has to be part of the names themselves: "button.png"
      // among the shared files becomes "Shared/button.png" here.
      Source inBundle = source;
      inBundle.relative = std::string(kSharedAssets) + source.relative;
      inBundle.stem = std::string(kSharedAssets) + source.stem;
      sharedGenerated.emplace_back(generator, std::move(inBundle));
    }
  }

  void AddSource(Unit& unit, const fs::path& file) {
    Source source;
    source.file = file;
    source.display = GenericRelative(file, options.sources);
    source.relative = GenericRelative(file, unit.folder);
    if (DocumentSet::IsDocument(source.relative)) {
      unit.documents.push_back(std::move(source));
      return;
    }
    const Generator* generator = FindGenerator(source.relative);
    if (!generator) {
      // Recorded and not thrown, so that the remaining files are still looked at. The unit is then
      // at fault and will not be built.
      unit.faults.push_back(source.display + ": no generator reads this kind of file");
      return;
    }
    // The name without the generator's suffix: if that were ".svg", "Icons/gear.svg" would give
    // "Icons/gear".
    source.stem = source.relative.substr(0, source.relative.size() - generator->Suffix().size());
    unit.generated.emplace_back(generator, std::move(source));
  }

  // Read at the first unit that has documents, so sources without documents need no schema file.
  // If reading fails, schema stays empty, and the next such unit tries again and gets a fault of
  // its own. The raw bytes are kept for InputDigest.
  const ComponentSchema& Schema() {
    if (!schema) {
      const fs::path file = options.schema.empty() ? options.sources / kSchemaFile : options.schema;
      schemaBytes = ReadFile(file);
      schema = ComponentSchema::Parse(std::string(schemaBytes.begin(), schemaBytes.end()), file.string());
    }
    return *schema;
  }

  // A bundle's documents see the bundle's own assets. Resource units share one index, where names
  // carry their folder's prefix, so a document in one folder can refer to an asset in another.
  AssetIndex& IndexOf(Unit& unit) { return unit.bundle ? *unit.index : resourceIndex; }

  /// Names every asset of the unit, and decides whether it must be built.
  void Plan(Unit& unit) {
    try {
      if (!unit.documents.empty()) {
        unit.documentSet = std::make_unique<DocumentSet>(Schema(), unit.documents, sharedTemplates);
        for (const auto& [name, source] : unit.documentSet->AssetNames()) Expect(unit, name, source);
        if (unit.bundle && unit.documentSet->ExtendsShared()) {
          // Must come before the loop below, which names these assets; from here on InputDigest
          // and MakeAssets treat them as the bundle's own.
          for (const auto& entry : sharedGenerated) unit.generated.push_back(entry);
        }
      }
      for (const auto& [generator, source] : unit.generated) {
        for (const std::string& name : generator->AssetNames(source)) Expect(unit, name, source.display);
      }
    } catch (const ContentError& error) {
      unit.faults.push_back(error.what());
    }
  }

  /// Every text that a template shows needs its English and its Arabic; a unit with a text that
  /// lacks one is not built. Sources without both locale tables show no texts to check.
  void CheckTranslations() {
    const fs::path english = options.sources / kLocalesFolder / "English.locale.json";
    const fs::path arabic = options.sources / kLocalesFolder / "Arabic.locale.json";
    std::error_code error;
    if (!fs::is_regular_file(english, error) || !fs::is_regular_file(arabic, error)) return;
    const std::vector<uint8_t> englishBytes = ReadFile(english);
    const std::vector<uint8_t> arabicBytes = ReadFile(arabic);
    const std::string_view englishTable(reinterpret_cast<const char*>(englishBytes.data()),
                                        englishBytes.size());
    const std::string_view arabicTable(reinterpret_cast<const char*>(arabicBytes.data()), arabicBytes.size());
    for (auto& owned : units) {
      Unit& unit = *owned;
      // A unit already at fault will not be built, so its texts are not looked at in this run.
      if (unit.documents.empty() || unit.Faulty()) continue;
      std::vector<std::pair<std::string, std::string>> documents;
      for (const Source& source : unit.documents) {
        const std::vector<uint8_t> bytes = ReadFile(source.file);
        documents.emplace_back(source.display, std::string(bytes.begin(), bytes.end()));
      }
      try {
        for (std::string& fault : FindUntranslatedTexts(englishTable, arabicTable, ShownTexts(documents)))
          unit.faults.push_back(std::move(fault));
      } catch (const ContentError& problem) {
        unit.faults.push_back(problem.what());
      }
    }
  }

  // With the prefix "Fonts/", the index gets "Fonts/GOTHIC.ttf" and expected gets "GOTHIC.ttf".
  // Add comes first and throws on a name already taken, which Plan turns into a fault.
  void Expect(Unit& unit, const std::string& name, const std::string& source) {
    IndexOf(unit).Add(unit.prefix + name, source);
    unit.expected.insert(name);
  }

  // Takes in what can change the unit's result: the builder, the names and contents of the
  // sources, further files the generators read, and for documents the schema and the shared
  // templates. An input left out here would let a unit pass as unchanged after that input changed.
  std::string InputDigest(const Unit& unit) {
    Digest digest;
    digest.AddField(identity);
    digest.AddField(unit.id);
    std::vector<const Source*> sources;
    for (const Source& source : unit.documents) sources.push_back(&source);
    for (const auto& entry : unit.generated) sources.push_back(&entry.second);
    // Sorted by name, so that the digest does not depend on the order in which the sources were
    // gathered.
    std::sort(sources.begin(), sources.end(),
              [](const Source* a, const Source* b) { return a->relative < b->relative; });
    for (const Source* source : sources) {
      digest.AddField(source->relative);
      digest.Add(Digest::OfFile(source->file));
    }
    for (const auto& [generator, source] : unit.generated) {
      for (const fs::path& extra : generator->ExtraInputs(source)) {
        digest.AddField(extra.string());
        digest.Add(Digest::OfFile(extra));
      }
    }
    // Having documents also means that Plan has called Schema, so schemaBytes is filled.
    if (!unit.documents.empty()) {
      digest.Add(std::span<const uint8_t>(schemaBytes));
      for (const Source& source : sharedTemplates) {
        digest.AddField(source.display);
        digest.Add(Digest::OfFile(source.file));
      }
      // Resource documents may name any resource.
      if (!unit.bundle) {
        // A resource added to or removed from one folder thus rebuilds the resource units that
        // have documents, whose references may now resolve differently. This needs the planned
        // names of the other units, so it cannot run before Plan has gone through them.
        for (const auto& other : units) {
          if (other->bundle) continue;
          for (const std::string& name : other->expected) digest.AddField(other->prefix + name);
        }
      }
    }
    return digest.Hex();
  }

  fs::path OutputFolder(const Unit& unit) const { return unit.bundle ? options.bundles : options.resources; }

  // Compares the files on disk with their recorded digests, so a file that was deleted or edited
  // since the last build leads to a rebuild. No recorded outputs counts as not intact, which also
  // gives ListBundle the one entry it needs.
  static bool OutputsIntact(const fs::path& folder, const BuildState::Unit& unit) {
    if (unit.outputs.empty()) return false;
    for (const auto& [path, digest] : unit.outputs) {
      const fs::path file = folder / path;
      if (!fs::is_regular_file(file) || Digest::OfFile(file) != digest) return false;
    }
    return true;
  }

  void MakeAssets(const BuildState& previous) {
    // Zero jobs means one thread for each hardware thread. hardware_concurrency may answer 0 when
    // it cannot tell, hence the minimum of 1.
    const size_t threads = options.jobs ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    ThreadPool pool(threads);
    // Without a folder of its own, scratch work goes beside the state file.
    const GeneratorContext context{options.scratch.empty() ? options.state.parent_path() / kScratchFolder
                                                           : options.scratch};
    for (auto& owned : units) {
      Unit& unit = *owned;
      if (unit.Faulty()) continue;
      try {
        unit.inputs = InputDigest(unit);
      } catch (const ContentError& error) {
        unit.faults.push_back(error.what());
        continue;
      }
      const auto before = previous.units.find(unit.id);
      // Both conditions are needed: equal inputs say the result would be the same, intact files
      // say it is still there.
      if (before != previous.units.end() && before->second.inputs == unit.inputs &&
          OutputsIntact(OutputFolder(unit), before->second)) {
        unit.outputs = before->second.outputs;
        continue;
      }
      unit.dirty = true;
      if (unit.documentSet) {
        // The documents of a unit make one job. It can read the index while other jobs do, because
        // nothing is added to an index after Plan.
        pool.Submit([this, &unit] {
          Guard(unit, "", [&] { return unit.documentSet->Build(IndexOf(unit), options.navigation); });
        });
      }
      for (const auto& [generator, source] : unit.generated) {
        std::vector<Job> jobs;
        try {
          jobs = generator->Jobs(source, context);
        } catch (const ContentError& error) {
          // Goes through the lock, as the unit's document job may already be running. The loop
          // then carries on with the other sources to collect their faults as well.
          unit.Fault(error.what());
          continue;
        }
        for (Job& job : jobs) {
          // The job and the display name are moved and copied into the task, since the loop's own
          // variables may be gone when a worker gets to it. The unit is taken by reference, as
          // units outlives the pool.
          pool.Submit([&unit, display = source.display, job = std::move(job)] { Guard(unit, display, job); });
        }
      }
    }
    // WriteOutputs reads assets without the lock, so no job may still be running when this
    // returns.
    pool.Wait();
  }

  /// Runs one job and hands its assets to the unit; any failure becomes one of the unit's faults.
  template <class Work>
  static void Guard(Unit& unit, const std::string& display, const Work& work) {
    try {
      // The work runs before the lock is taken, so jobs of the same unit do not wait for one
      // another. Assets therefore arrive in the order the jobs finish; WriteBundle sorts them by
      // name.
      std::vector<Asset> made = work();
      std::lock_guard lock(unit.mutex);
      for (Asset& asset : made) unit.assets.push_back(std::move(asset));
    } catch (const ContentError& error) {
      unit.Fault(error.what());
    } catch (const std::exception& error) {
      // A ContentError goes in as it is, while the text of another exception says nothing of its
      // place, so the source or else the unit is put before it.
      unit.Fault((display.empty() ? unit.id : display) + ": " + error.what());
    }
  }

  void WriteOutputs(const BuildState& previous) {
    ThreadPool pool(options.jobs ? options.jobs : std::max(1u, std::thread::hardware_concurrency()));
    for (auto& owned : units) {
      Unit& unit = *owned;
      // MakeAssets has finished, so the faults are complete here. A unit with even one writes
      // nothing, and its files from the last build stay as they were.
      if (!unit.dirty || unit.Faulty()) continue;
      std::set<std::string> made;
      for (const Asset& asset : unit.assets) made.insert(asset.name);
      // References were looked up among the names planned, so an asset missing from this set could
      // leave a reference with nothing behind it.
      if (made != unit.expected) {
        unit.faults.push_back(unit.id + ": made other assets than it named beforehand");
        continue;
      }
      const auto before = previous.units.find(unit.id);
      // Null for a unit that the last build did not know. It points into previous, which outlives
      // the pool.
      const BuildState::Unit* old = before == previous.units.end() ? nullptr : &before->second;
      pool.Submit([this, &unit, old] {
        try {
          if (unit.bundle) {
            WriteBundleOf(unit);
          } else {
            WriteResources(unit, old);
          }
        } catch (const std::exception& error) {
          unit.Fault(unit.id + ": " + error.what());
        }
      });
    }
    pool.Wait();
  }

  void WriteBundleOf(Unit& unit) {
    // The file name is in lower case, but the entries inside keep the name as written: "Ships"
    // gives ships.bundle with its entries under Assets/Prefabs/Ships/.
    const std::string file = Lower(unit.baseName) + std::string(kBundleExtension);
    const fs::path path = options.bundles / file;
    WriteBundle(path, unit.baseName, std::move(unit.assets));
    // Digested from the file on disk, after it is in place; the manifest carries this digest as
    // the bundle's hash.
    unit.outputs = {{file, Digest::OfFile(path)}};
  }

  void WriteResources(Unit& unit, const BuildState::Unit* old) {
    std::map<std::string, std::string> outputs;
    for (const Asset& asset : unit.assets) {
      const std::string path = unit.prefix + asset.name;
      WriteFileAtomically(options.resources / path, asset.bytes);
      outputs[path] = Digest::Of(asset.bytes);
    }
    // Old files go after the new ones are written, so a failed write throws before anything is
    // deleted.
    if (old) RemoveStale(options.resources, old->outputs, outputs);
    unit.outputs = std::move(outputs);
  }

  /// Deletes what an earlier build wrote and this one no longer writes.
  static void RemoveStale(const fs::path& folder, const std::map<std::string, std::string>& before,
                          const std::map<std::string, std::string>& now) {
    for (const auto& [path, digest] : before) {
      if (now.contains(path) || !IsSafeRelative(path)) continue;
      // A file that is already gone, or cannot be deleted, does not fail the build.
      std::error_code ignored;
      fs::remove(folder / path, ignored);
    }
  }

  void Finish(const BuildState& previous) {
    // Filled afresh and not copied from previous, so units whose sources are gone drop out of the
    // state.
    BuildState next;
    std::set<std::string> present;
    std::vector<ManifestEntry> manifest;
    for (auto& owned : units) {
      Unit& unit = *owned;
      present.insert(unit.id);
      for (const std::string& fault : unit.faults) report.faults.push_back(fault);
      const auto before = previous.units.find(unit.id);
      if (!unit.faults.empty()) {
        // A unit that fails on its first build has no files to remember, so it gets no record.
        if (before == previous.units.end()) continue;
        // No inputs digest, so that the next build tries again; what it wrote before stays, and a
        // bundle stays listed while its file is the one the last sound build made.
        next.units[unit.id] = {"", before->second.outputs};
        if (unit.bundle && OutputsIntact(options.bundles, before->second))
          ListBundle(unit, before->second.outputs, manifest);
        continue;
      }
      (unit.dirty ? report.built : report.unchanged).push_back(unit.id);
      next.units[unit.id] = {unit.inputs, unit.outputs};
      if (unit.bundle) ListBundle(unit, unit.outputs, manifest);
    }
    for (const auto& [id, unit] : previous.units) {
      if (present.contains(id)) continue;
      // The state keeps no mark for bundles; the start of the id tells which output folder the
      // paths belong to.
      const fs::path folder = id.starts_with(kBundlesFolder) ? options.bundles : options.resources;
      RemoveStale(folder, unit.outputs, {});
      report.removed.push_back(id);
    }
    next.Save(options.state);
    // Written on every run, even when nothing was rebuilt, from the entries gathered above.
    WriteFileAtomically(options.bundles / kManifestFile, ManifestText(std::move(manifest), options.urlBase));
  }

  void ListBundle(const Unit& unit, const std::map<std::string, std::string>& outputs,
                  std::vector<ManifestEntry>& manifest) {
    // A bundle has exactly one output. The map is not empty here: WriteBundleOf has just filled
    // it, or OutputsIntact has refused an empty one.
    const auto& [file, hash] = *outputs.begin();
    manifest.push_back({Lower(unit.baseName), hash, file});
    report.bundleBytes += fs::file_size(options.bundles / file);
  }

  // A reference, so the caller's options must outlive this object.
  const ContentBuildOptions& options;
  ContentBuildReport report;
  std::string identity;
  std::vector<std::unique_ptr<Unit>> units;
  std::optional<ComponentSchema> schema;
  // The schema exactly as read, so that any change to its text counts as a changed input.
  std::vector<uint8_t> schemaBytes;
  AssetIndex resourceIndex{AssetIndex::Match::Exactly};
  std::vector<Source> sharedTemplates;
  std::vector<std::pair<const Generator*, Source>> sharedGenerated;  // as they lie in a bundle
};

}  // namespace

ContentBuildReport BuildContent(const ContentBuildOptions& options) {
  // libzip converts entry times through the C library's local time, which reads the time zone again
  // on every call unless TZ is set. Set once, before any thread, the threads only read it, and every
  // build writes the same times wherever it runs.
  setenv("TZ", "UTC", 1);
  // Makes the C library take up the new zone now, before this function starts any threads.
  tzset();
  ContentBuild build(options);
  return build.Run();
}

}  // namespace nimbrel
