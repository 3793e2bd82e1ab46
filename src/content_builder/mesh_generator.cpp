/*
 * Turns each ".mesh.json" source into one ".glb" asset. The job parses the text, hands the root to
 * a MeshReader and passes the regions it returns to WriteGlb. The reader takes in the colours
 * first, because region names met later are checked against them. It then builds each part in the
 * part's own space, places it, mirrors it if asked and groups the triangles by region. The shape
 * methods here read and check values; the geometry itself comes from the free functions in
 * mesh_shapes.
 */
#include <map>
#include <stdexcept>

#include "content_builder/content_error.h"
#include "content_builder/files.h"
#include "content_builder/generators.h"
#include "content_builder/glb_writer.h"
#include "content_builder/mesh_shapes.h"
#include "content_builder/source_value.h"

namespace nimbrel {
namespace {

// The region with exactly this name is the one that glows; it still needs an entry under "colours"
// like the others.
constexpr std::string_view kEmissionRegion = "emission";
constexpr int kMaxRockDetail = 5;  // 20 480 triangles
constexpr int kMaxSegments = 256;
constexpr double kLargest = 1e4;  // a ship is about 2 long, an arena about 240 across

// Checks each coordinate by itself, so the limit is a square and not a circle.
glm::vec2 Point(const SourceValue& value) {
  const glm::vec2 point = value.Vec2();
  if (std::abs(point.x) > kLargest || std::abs(point.y) > kLargest) value.Fail("lies too far out");
  return point;
}

/// Reads an outline: "points" in full, or "half" from the top of the centre line round the +x side
/// to its bottom, mirrored for the -x side.
std::vector<glm::vec2> Outline(const SourceValue& section) {
  std::vector<glm::vec2> points;
  // Full points win when both keys are given; "half" is then not read.
  if (const auto full = section.Find("points")) {
    for (size_t i = 0; i < full->Size(); ++i) points.push_back(Point(full->At(i)));
    return points;
  }
  const SourceValue half = section.Get("half");
  for (size_t i = 0; i < half.Size(); ++i) {
    const glm::vec2 point = Point(half.At(i));
    if (point.x < 0) half.At(i).Fail("a half outline lies on the +x side");
    points.push_back(point);
  }
  // Walks back up the half so that the outline closes where it began. Points on the centre line
  // are skipped, as a mirrored copy would double them: (0,1), (1,0), (0,-1) gains only (-1,0),
  // which makes four points. Band edges and the equal-count rule of a loft go by this full count.
  for (size_t i = points.size(); i-- > 0;) {
    if (points[i].x > 0) points.emplace_back(-points[i].x, points[i].y);
  }
  return points;
}

// Reads one mesh description. It keeps a reference to the root value, which must outlive it.
class MeshReader {
 public:
  explicit MeshReader(const SourceValue& root) : root(root) {
    root.OnlyKeys({"colours", "parts"});
    const SourceValue colours = root.Get("colours");
    for (const std::string& name : colours.Keys()) this->colours[name] = colours.Get(name).Colour();
  }

  // The map orders regions by name, so the order of the result does not depend on the order of the
  // parts. A colour that no triangle uses gives no region.
  std::vector<MeshRegion> Regions() {
    std::map<std::string, std::vector<MeshTriangle>> byRegion;
    const SourceValue parts = root.Get("parts");
    if (parts.Size() == 0) parts.Fail("a mesh needs at least one part");
    for (size_t i = 0; i < parts.Size(); ++i) {
      const SourceValue part = parts.At(i);
      std::vector<MeshTriangle> triangles = Part(part);
      MeshPlacement placement;
      placement.position = part.Vec3("position", glm::vec3(0));
      placement.rotationDegrees = part.Vec3("rotation", glm::vec3(0));
      placement.scale = part.Vec3("scale", glm::vec3(1));
      Place(triangles, placement);
      // Mirroring comes after placing, so the copy is reflected across the model's centre plane
      // and not the part's own: a part placed at x = 3 gets its twin at x = -3.
      if (part.Bool("mirror", false)) {
        std::vector<MeshTriangle> mirrored = MirrorX(triangles);
        triangles.insert(triangles.end(), mirrored.begin(), mirrored.end());
      }
      for (MeshTriangle& t : triangles) byRegion[t.region].push_back(std::move(t));
    }
    std::vector<MeshRegion> regions;
    // The lookup with at() finds its colour because Region has checked each name that a shape puts
    // on a triangle.
    for (auto& [name, triangles] : byRegion)
      regions.push_back({name, colours.at(name), name == kEmissionRegion, std::move(triangles)});
    return regions;
  }

 private:
  std::string Region(const SourceValue& value) const {
    const std::string name = value.Text();
    if (!colours.contains(name)) value.Fail("no colour is given for the region \"" + name + "\"");
    return name;
  }

  // An absent key gives an empty name, which Loft takes as "leave this end open".
  std::string OptionalRegion(const SourceValue& shape, std::string_view key) const {
    const auto found = shape.Find(key);
    return found ? Region(*found) : std::string();
  }

  // Both ranges are half open: sections [0, 2] cover the sides from section 0 to 1 and from 1 to
  // 2. Numbers are checked against kMaxSegments and not against the shape, so a range that reaches
  // past the last section or edge just matches nothing there.
  std::vector<LoftBand> Bands(const SourceValue& shape) const {
    std::vector<LoftBand> bands;
    const auto list = shape.Find("bands");
    if (!list) return bands;
    for (size_t i = 0; i < list->Size(); ++i) {
      const SourceValue band = list->At(i);
      band.OnlyKeys({"sections", "edges", "region"});
      const SourceValue sections = band.Get("sections");
      const SourceValue edges = band.Get("edges");
      if (sections.Size() != 2) sections.Fail("the first section and the one after the last");
      if (edges.Size() != 2) edges.Fail("the first edge and the one after the last");
      bands.push_back({sections.At(0).Int(0, kMaxSegments), sections.At(1).Int(0, kMaxSegments),
                       edges.At(0).Int(0, kMaxSegments), edges.At(1).Int(0, kMaxSegments),
                       Region(band.Get("region"))});
    }
    return bands;
  }

  // The keys are tried in this order and the first one found decides the shape. The geometry
  // functions know nothing of the source, so their invalid_argument is turned into a fault of this
  // part.
  std::vector<MeshTriangle> Part(const SourceValue& part) const {
    part.OnlyKeys({"loft", "lathe", "wing", "rock", "position", "rotation", "scale", "mirror"});
    try {
      if (const auto loft = part.Find("loft")) return Loft(*loft);
      if (const auto lathe = part.Find("lathe")) return Lathe(*lathe);
      if (const auto wing = part.Find("wing")) return Wing(*wing);
      if (const auto rock = part.Find("rock")) return RockPart(*rock);
    } catch (const std::invalid_argument& error) {
      part.Fail(error.what());
    }
    // No value is returned after this, so the method counts on Fail not coming back.
    part.Fail("a part is a loft, lathe, wing or rock");
  }

  std::vector<MeshTriangle> Loft(const SourceValue& loft) const {
    loft.OnlyKeys({"sections", "region", "bands", "front", "back"});
    const SourceValue list = loft.Get("sections");
    std::vector<LoftSection> sections;
    std::vector<glm::vec2> outline;
    // A section without an outline reuses the last one given, before that section's scale and
    // offset, so scales do not build up: after a section scaled by 0.5, one without "scale" is
    // full size again. A single point is carried on too, so a section that follows a nose needs
    // its own outline.
    for (size_t i = 0; i < list.Size(); ++i) {
      const SourceValue section = list.At(i);
      section.OnlyKeys({"z", "points", "half", "scale", "offset"});
      if (section.Has("points") || section.Has("half")) {
        outline = Outline(section);
      } else if (outline.empty()) {
        section.Fail("the first section needs \"points\" or \"half\"");
      }
      glm::vec2 scale(1);
      if (const auto given = section.Find("scale"))
        scale = given->IsNumber() ? glm::vec2(static_cast<float>(given->Number())) : given->Vec2();
      glm::vec2 offset(0);
      if (const auto given = section.Find("offset")) offset = Point(*given);
      LoftSection made{static_cast<float>(section.Get("z").Number(-kLargest, kLargest)), {}};
      // Scale comes before offset, so the offset is not scaled: (1, 0) with scale 0.5 and offset
      // (0, 2) becomes (0.5, 2).
      for (const glm::vec2& point : outline) made.points.push_back(point * scale + offset);
      sections.push_back(std::move(made));
    }
    const LoftPaint paint{Region(loft.Get("region")), Bands(loft), OptionalRegion(loft, "front"),
                          OptionalRegion(loft, "back")};
    // The qualified name is needed because the member Loft hides the free function.
    return nimbrel::Loft(sections, paint, LoftAxis::Z);
  }

  std::vector<MeshTriangle> Lathe(const SourceValue& lathe) const {
    lathe.OnlyKeys({"profile", "segments", "start", "region", "bands", "front", "back"});
    const SourceValue list = lathe.Get("profile");
    std::vector<glm::vec2> profile;
    for (size_t i = 0; i < list.Size(); ++i) {
      const glm::vec2 step = Point(list.At(i));
      // A radius of exactly 0 is allowed and closes the shape to a point on the axis.
      if (step.x < 0) list.At(i).Fail("a radius is not below 0");
      profile.push_back(step);
    }
    const std::vector<LoftSection> sections =
        LatheSections(profile, lathe.Get("segments").Int(3, kMaxSegments),
                      static_cast<float>(lathe.Number("start", 0, -360, 360)));
    const LoftPaint paint{Region(lathe.Get("region")), Bands(lathe), OptionalRegion(lathe, "front"),
                          OptionalRegion(lathe, "back")};
    return nimbrel::Loft(sections, paint, LoftAxis::Z);
  }

  // The root chord must be above 0 because WingSections divides by it. A tip chord of 0 gives a
  // pointed tip. The dihedral stops at 80 degrees because its tangent grows without bound towards
  // 90.
  std::vector<MeshTriangle> Wing(const SourceValue& wing) const {
    wing.OnlyKeys({"span", "rootChord", "tipChord", "sweep", "thickness", "dihedral", "region", "bands",
                   "tip", "root"});
    WingShape shape;
    shape.span = static_cast<float>(wing.Get("span").Number(0.001, kLargest));
    shape.rootChord = static_cast<float>(wing.Get("rootChord").Number(0.001, kLargest));
    shape.tipChord = static_cast<float>(wing.Get("tipChord").Number(0, kLargest));
    shape.sweep = static_cast<float>(wing.Number("sweep", 0, -kLargest, kLargest));
    shape.thickness = static_cast<float>(wing.Get("thickness").Number(0.0001, kLargest));
    shape.dihedralDegrees = static_cast<float>(wing.Number("dihedral", 0, -80, 80));
    const std::string region = Region(wing.Get("region"));
    // The tip is closed in the wing's own region unless told otherwise, while the root stays open
    // unless "root" is given. The tip is the front cap since it lies furthest along x.
    const std::string tip = wing.Has("tip") ? Region(wing.Get("tip")) : region;
    const LoftPaint paint{region, Bands(wing), tip, OptionalRegion(wing, "root")};
    return nimbrel::Loft(WingSections(shape), paint, LoftAxis::X);
  }

  // Detail, roughness and frequency fall back on the defaults of RockShape; radius, seed and
  // region must be given. At the largest roughness a bump of -1 still leaves a tenth of the
  // radius.
  std::vector<MeshTriangle> RockPart(const SourceValue& rock) const {
    rock.OnlyKeys({"radius", "detail", "roughness", "frequency", "seed", "region"});
    RockShape shape;
    shape.radius = static_cast<float>(rock.Get("radius").Number(0.001, kLargest));
    shape.detail = rock.Int("detail", shape.detail, 0, kMaxRockDetail);
    shape.roughness = static_cast<float>(rock.Number("roughness", shape.roughness, 0, 0.9));
    shape.frequency = static_cast<float>(rock.Number("frequency", shape.frequency, 0.01, 100));
    shape.seed = static_cast<uint64_t>(rock.Get("seed").Int(0, std::numeric_limits<int>::max()));
    return nimbrel::Rock(shape, Region(rock.Get("region")));
  }

  const SourceValue& root;
  std::map<std::string, Color> colours;
};

/// A faceted model from a short description: lofted hulls, lathed engines, wings and rocks, each
/// painted by region, becomes a glTF binary file.
class Mesh final : public Generator {
 public:
  std::string_view Suffix() const override { return ".mesh.json"; }

  std::vector<std::string> AssetNames(const Source& source) const override { return {source.stem + ".glb"}; }

  std::vector<Job> Jobs(const Source& source, const GeneratorContext&) const override {
    // The job holds its own copy of the source, so it does not depend on the caller's still being
    // there when it runs.
    return {[source] {
      const SourceValue root = SourceValue::Parse(ReadText(source.file), source.display);
      MeshReader reader(root);
      // The model is named after the last segment of the stem: "ships/scout" gives "scout".
      const size_t slash = source.stem.rfind('/');
      const std::string name = slash == std::string::npos ? source.stem : source.stem.substr(slash + 1);
      return std::vector<Asset>{{source.stem + ".glb", WriteGlb(name, reader.Regions()), false}};
    }};
  }
};

}  // namespace

const Generator& MeshGenerator() {
  static const Mesh generator;
  return generator;
}

}  // namespace nimbrel
