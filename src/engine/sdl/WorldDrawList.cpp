/*
 * Turns the scene's sprites and meshes into flat, screen-space triangle lists for one camera. Each
 * renderer that passes the layer mask gets local corners in its object's x-z plane, which are
 * projected together with a depth; texture coordinates, tint and texture are added to the same
 * item. The finished items are sorted back to front, so drawing them in order paints near over
 * far.
 */
#include "engine/sdl/WorldDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

constexpr int kDiscSegments = 48;

// Projects local points of an object's x-z plane; false when any lies behind the near plane.
bool Project(const Camera& cam, const GameObject& g, const std::vector<Vector3>& local, WorldDrawItem& item) {
    Matrix4x4 m = g.transform().localToWorldMatrix();
    for (const Vector3& p : local) {
        Vector3 s = cam.WorldToScreenPoint(m.MultiplyPoint3x4(p));
        // One point nearer than the near plane rejects the whole object, as nothing is clipped.
        // Positions already added stay in the item, so callers must discard it.
        if (s.z < cam.nearClipPlane) return false;
        item.positions.push_back({s.x, s.y});
    }
    // The depth is that of the object's origin, not of its corners, so a tilted or large object
    // sorts as a single point.
    item.depth = cam.WorldToScreenPoint(g.transform().position()).z;
    return true;
}

// Expects corners in the order lower left, lower right, upper right, upper left; the two triangles
// share the diagonal 0-2.
void AddQuadIndices(WorldDrawItem& item) { item.indices = {0, 1, 2, 0, 2, 3}; }

bool SpriteItem(const Camera& cam, const SpriteRenderer& r, WorldDrawItem& item) {
    const Sprite* s = r.sprite.get();
    if (!s || !s->texture() || s->texture()->width() == 0) return false;
    Vector2 size = s->worldSize();
    Vector2 pv = s->pivot();
    // The pivot is a fraction of the size: pivot 0.5 with width 2 spans -1 to 1, pivot 0 spans 0
    // to 2.
    float x0 = -pv.x * size.x, x1 = (1 - pv.x) * size.x;
    float z0 = -pv.y * size.y, z1 = (1 - pv.y) * size.y;
    if (!Project(cam, *r.gameObject(), {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}}, item)) return false;
    auto tw = static_cast<float>(s->texture()->width()), th = static_cast<float>(s->texture()->height());
    const Rect& tr = s->rect();
    // Texels become fractions of the texture: x 64 to 128 in a 256 wide texture gives u 0.25 to
    // 0.5.
    float u0 = tr.x / tw, u1 = tr.xMax() / tw, v0 = tr.y / th, v1 = tr.yMax() / th;
    // Flipping swaps only texture coordinates, so the quad keeps its place even with an off-centre
    // pivot.
    if (r.flipX) std::swap(u0, u1);
    if (r.flipY) std::swap(v0, v1);
    item.uvs = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    AddQuadIndices(item);
    item.keepAlive = s->texture();
    item.texture = s->texture().get();
    item.color = r.color;
    item.sortingOrder = r.sortingOrder;
    return true;
}

bool MeshItem(const Camera& cam, const MeshRenderer& r, WorldDrawItem& item) {
    float hx = r.size.x * 0.5f, hz = r.size.y * 0.5f;
    std::vector<Vector3> local;
    if (r.shape == MeshShape::Quad) {
        local = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}};
        item.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        AddQuadIndices(item);
    } else {
        // A disc is a fan: vertex 0 is the centre and vertices 1 to 48 lie on the rim.
        local.push_back({0, 0, 0});
        item.uvs.push_back({0.5f, 0.5f});
        for (int i = 0; i < kDiscSegments; ++i) {
            float a = 2.0f * Mathf::PI * static_cast<float>(i) / kDiscSegments;
            local.push_back({hx * std::cos(a), 0, hx * std::sin(a)});
            item.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            // The modulo closes the fan: the last segment, i = 47, uses 0, 48 and 1.
            item.indices.insert(item.indices.end(), {0, 1 + i, 1 + (i + 1) % kDiscSegments});
        }
    }
    if (!Project(cam, *r.gameObject(), local, item)) return false;
    if (const auto& mat = r.sharedMaterial()) {
        item.color = mat->color;
        item.keepAlive = mat->mainTexture;
        item.texture = mat->mainTexture.get();
    }
    item.sortingOrder = r.sortingOrder;
    return true;
}

// The layer number selects a bit of the mask: layer 3 tests the value 8.
bool Visible(const Camera& cam, const Component& c) { return (cam.cullingMask & (1 << c.gameObject()->layer())) != 0; }

}  // namespace

std::vector<WorldDrawItem> CollectWorldDrawItems(const Camera& cam) {
    std::vector<WorldDrawItem> items;
    // Sprites are gathered before meshes, so a sprite comes first when depth and sorting order
    // both tie.
    for (SpriteRenderer* r : FindObjectsOfType<SpriteRenderer>()) {
        WorldDrawItem item;
        if (Visible(cam, *r) && SpriteItem(cam, *r, item)) items.push_back(std::move(item));
    }
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
        WorldDrawItem item;
        if (Visible(cam, *r) && MeshItem(cam, *r, item)) items.push_back(std::move(item));
    }
    // Depths are compared in thousandths of a unit, so objects on one plane tie exactly and the
    // sorting order (then scene order, kept by the stable sort) decides between them.
    auto bucket = [](float d) { return std::llround(static_cast<double>(d) * 1000.0); };
    // Rounding to whole buckets keeps the ordering consistent, which a tolerance test would not:
    // 10.0001 and 10.0004 both become 10000 and tie.
    std::stable_sort(items.begin(), items.end(), [&](const WorldDrawItem& a, const WorldDrawItem& b) {
        auto da = bucket(a.depth), db = bucket(b.depth);
        if (da != db) return da > db;
        return a.sortingOrder < b.sortingOrder;
    });
    return items;
}

}  // namespace engine
