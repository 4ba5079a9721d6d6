/*
 * Bakes world-space triangles and carve volumes into a one-tile Detour navmesh using Recast.
 * BakeNavMesh checks the settings and grid size, then runs the stages in a fixed order, each
 * working on the result before it: voxels, compact walkable space with regions, polygons with
 * height detail, and the Detour tile. One rcConfig made from the settings carries the cell sizes
 * and limits through them. A failing stage returns null or false, and the bake ends with a logged
 * error and no mesh.
 */
#include "engine/navigation/NavMeshBaker.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/core/Log.h"

namespace {

// Picks the matching free function by pointer type, so an early return from a stage releases what
// it had built.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Detour's default filter passes over polygons that have no flag bit set, so walkable ones need a
// nonzero value.
constexpr unsigned short kWalkableFlag = 1;

rcConfig MakeConfig(const NavMeshBakeInput& input) {
  const NavMeshBakeSettings& s = input.settings;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Height and radius round up and climb rounds down, so rounding never grants more room or a
  // higher step than the agent has. With cellHeight 0.2, height 2.1 becomes 11 cells and climb 0.5
  // becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  // Counted in cells: 12 m at cellSize 0.5 gives 24.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas count cells, so their real size follows cellSize: at 0.25 m, 64 cells cover 4 square
  // metres and 400 cover 25.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  // The two detail settings are in world units, unlike the cell counts above.
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  const int vertexCount = static_cast<int>(input.vertices.size() / 3);
  // Only surface vertices set the bounds, so obstacles never enlarge the grid.
  rcCalcBounds(input.vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

// A NaN fails both comparisons and is therefore refused.
bool InRange(float value, const FieldRange& range) { return value >= range.min && value <= range.max; }

// Must pass before MakeConfig and BakeGridProblem divide by the cell sizes, which these ranges
// keep above zero.
bool ValidSettings(const NavMeshBakeSettings& s) {
  using namespace NavigationRanges;
  return InRange(s.agentRadius, kAgentRadius) && InRange(s.agentHeight, kAgentHeight) &&
         InRange(s.agentClimb, kAgentClimb) && InRange(s.agentSlope, kAgentSlope) && InRange(s.cellSize, kCellSize) &&
         InRange(s.cellHeight, kCellHeight);
}

RecastPtr<rcHeightfield> Rasterise(rcContext& ctx, const rcConfig& cfg, const NavMeshBakeInput& input) {
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return nullptr;
  }
  const int vertexCount = static_cast<int>(input.vertices.size() / 3);
  const int triangleCount = static_cast<int>(input.triangles.size() / 3);
  // Triangles start out unwalkable and Recast marks only those within the slope limit. Steep ones
  // are still rasterised, so they block the way as solid matter.
  std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input.vertices.data(), vertexCount, input.triangles.data(),
                          triangleCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, input.vertices.data(), vertexCount, input.triangles.data(), areas.data(),
                            triangleCount, *solid, cfg.walkableClimb)) {
    return nullptr;
  }
  // The first filter makes low obstacles walkable when they are within climbing height. The other
  // two take away ledges and spans without headroom, so they have to run after it.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  return solid;
}

// Carves before eroding, so agents keep their radius clear of obstacles too.
RecastPtr<rcCompactHeightfield> Compact(rcContext& ctx, const rcConfig& cfg, rcHeightfield& solid,
                                        const NavMeshBakeInput& input) {
  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, *chf)) return nullptr;
  const float climb = input.settings.agentClimb;
  for (const NavMeshCarve& carve : input.carves) {
    std::vector<float> verts;
    for (const glm::vec3& p : carve.footprint) verts.insert(verts.end(), {p.x, p.y, p.z});
    // The range starts one climb below the obstacle, so one raised slightly still cuts the ground
    // beneath: a bottom at 0.3 with climb 0.4 starts at -0.1 and takes in ground at 0.
    rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(carve.footprint.size()), carve.minY - climb, carve.maxY,
                         RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
  // Regions grow from this distance field, so it is built once carving and erosion have settled
  // the walkable area. The border of 0 below suits a single tile, which has no neighbours to
  // overlap.
  if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;
  return chf;
}

struct PolygonMeshes {
  RecastPtr<rcPolyMesh> polys;
  RecastPtr<rcPolyMeshDetail> detail;
};

bool Polygonise(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf, PolygonMeshes& out) {
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return false;
  out.polys.reset(rcAllocPolyMesh());
  if (!out.polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.polys)) return false;
  out.detail.reset(rcAllocPolyMeshDetail());
  // Height detail is sampled from the compact heightfield, so that must still be alive here.
  return out.detail &&
         rcBuildPolyMeshDetail(&ctx, *out.polys, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *out.detail);
}

RecastPtr<dtNavMesh> MakeDetourMesh(const rcConfig& cfg, const NavMeshBakeSettings& s, PolygonMeshes& meshes) {
  rcPolyMesh& pm = *meshes.polys;
  for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  dtNavMeshCreateParams params{};
  params.verts = pm.verts;
  params.vertCount = pm.nverts;
  params.polys = pm.polys;
  params.polyAreas = pm.areas;
  params.polyFlags = pm.flags;
  params.polyCount = pm.npolys;
  params.nvp = pm.nvp;
  params.detailMeshes = meshes.detail->meshes;
  params.detailVerts = meshes.detail->verts;
  params.detailVertsCount = meshes.detail->nverts;
  params.detailTris = meshes.detail->tris;
  params.detailTriCount = meshes.detail->ntris;
  // Agent sizes go in as metres straight from the settings, not as the rounded cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, pm.bmin);
  rcVcopy(params.bmax, pm.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The tree lets box searches such as findNearestPoly skip polygons far from the box.
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
  RecastPtr<dtNavMesh> mesh(dtAllocNavMesh());
  // DT_TILE_FREE_DATA hands the buffer to the mesh only when init succeeds; until then it belongs
  // to this function, which frees it on failure.
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return nullptr;
  }
  return mesh;
}

}  // namespace

// Empty text means the grid fits. Empty input and settings out of range also give empty text,
// because BakeNavMesh handles both before it asks.
std::string BakeGridProblem(const NavMeshBakeInput& input) {
  if (input.empty() || !ValidSettings(input.settings)) return {};
  float bmin[3], bmax[3];
  rcCalcBounds(input.vertices.data(), static_cast<int>(input.vertices.size() / 3), bmin, bmax);
  // Worked out in double, so a huge span over small cells cannot overflow an int before the limit
  // is tested. An area of 1000 m by 1000 m at 0.25 m gives 4000 x 4000, or 16 million cells.
  const double columns = std::ceil((static_cast<double>(bmax[0]) - bmin[0]) / input.settings.cellSize);
  const double rows = std::ceil((static_cast<double>(bmax[2]) - bmin[2]) / input.settings.cellSize);
  // A product that is not finite counts as too large.
  if (std::isfinite(columns * rows) && columns * rows <= static_cast<double>(kMaxBakeCells)) return {};
  char text[192];
  std::snprintf(text, sizeof text,
                "the walkable area asks for a grid of %.0f x %.0f cells at cellSize %g, more than %lld; raise "
                "cellSize or bake a smaller area",
                columns, rows, input.settings.cellSize, kMaxBakeCells);
  return text;
}

std::shared_ptr<NavMeshData> BakeNavMesh(const NavMeshBakeInput& input) {
  if (input.empty()) return nullptr;
  if (!ValidSettings(input.settings)) {
    Log::Error(
        "Navmesh bake: expected agent and cell sizes in their ranges (radius 0 to 10 m, height 0.1 to 20 m, "
        "climb 0 to 10 m, slope 1 to 89 degrees, cell size 0.05 to 5 m, cell height 0.01 to 2 m)");
    return nullptr;
  }
  if (std::string problem = BakeGridProblem(input); !problem.empty()) {
    Log::Error("Navmesh bake: " + problem);
    return nullptr;
  }
  // Recast's own logging and timers are off, so failures show only in the return values.
  rcContext ctx(false);
  const rcConfig cfg = MakeConfig(input);
  RecastPtr<rcHeightfield> solid = Rasterise(ctx, cfg, input);
  RecastPtr<rcCompactHeightfield> chf = solid ? Compact(ctx, cfg, *solid, input) : nullptr;
  // The compact field does not refer back to the solid one, so its memory can go before the
  // polygons are built.
  solid.reset();
  PolygonMeshes meshes;
  if (!chf || !Polygonise(ctx, cfg, *chf, meshes)) {
    Log::Error(
        "Navmesh bake failed: Recast could not build the mesh (is the walkable area too large for the cell size?)");
    return nullptr;
  }
  // Recast can succeed and still leave no polygons. Caught here because Detour refuses an empty
  // mesh, and the error further down would then blame the vertex count.
  if (meshes.polys->npolys == 0) {
    Log::Error("Navmesh bake: no walkable area is left once obstacles and the agent radius are taken off");
    return nullptr;
  }
  RecastPtr<dtNavMesh> mesh = MakeDetourMesh(cfg, input.settings, meshes);
  if (!mesh) {
    Log::Error("Navmesh bake failed: more than 65535 vertices for one tile; raise the cell size");
    return nullptr;
  }
  const rcPolyMesh& pm = *meshes.polys;
  // After release() this function no longer frees the mesh, so NavMeshData has to. The bounds are
  // those of the polygon mesh, which AgentCrowd uses to size its widest target search.
  return std::make_shared<NavMeshData>(mesh.release(), input.settings, pm.npolys,
                                       glm::vec3(pm.bmin[0], pm.bmin[1], pm.bmin[2]),
                                       glm::vec3(pm.bmax[0], pm.bmax[1], pm.bmax[2]));
}
