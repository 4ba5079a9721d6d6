/*
 * Turns an image's settings into geometry on the draw list. Populate looks up the UV range and
 * texture, then picks a builder by imageType. Simple and filled images are mapped to draw space
 * first and fitted to the sprite's aspect there, while sliced ones are cut in layout units and
 * mapped cell by cell. Nothing is cached, so a changed field shows at the next Populate.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Where a radial fill starts, as a direction from the centre (bottom, right, top, left).
glm::vec2 RadialStart(int origin) {
  // The mask wraps any integer into 0..3, so 5 acts as 1 and -1 as 3.
  switch (origin & 3) {
    case 1: return {1.0f, 0.0f};
    case 2: return {0.0f, 1.0f};
    case 3: return {-1.0f, 0.0f};
    default: return {0.0f, -1.0f};
  }
}

// The point on the square [-1, 1]^2 in the direction `angle` away from `start`.
glm::vec2 OnSquare(glm::vec2 start, float angle) {
  // Rotates `start` counter-clockwise (y up), then divides by the larger component to push the
  // point out to the square's edge: from (0, -1) by 45 degrees gives (0.71, -0.71), which becomes
  // (1, -1). A unit direction has a component of at least 0.7, so the divisor is not zero.
  const float c = std::cos(angle), s = std::sin(angle);
  const glm::vec2 d{start.x * c - start.y * s, start.x * s + start.y * c};
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

}  // namespace

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::imageType)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillAmount", &Image::fillAmount)
      .Field("preserveAspect", &Image::preserveAspect)
      .Operation("SetNativeSize", &Image::SetNativeSize)
      .Operation("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetNativeSize() {
  auto* rect = Get<RectTransform>();
  if (!sprite || !rect) return;
  // With both anchors on one point the parent's size adds nothing, so sizeDelta alone is the
  // element's size.
  rect->anchorMax = rect->anchorMin;
  rect->sizeDelta = sprite->size();
}

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

Image::Source Image::SpriteSource() const {
  // The default Source has a null texture and the full 0..1 UV range, which is how a plain colour
  // is drawn.
  if (!sprite || !sprite->texture) return {};
  return {sprite->uvMin(), sprite->uvMax(), sprite->texture.get()};
}

UiRect Image::AspectFitted(const UiRect& rect) const {
  if (!preserveAspect || !sprite) return rect;
  const glm::vec2 native = sprite->size();
  // Empty or negative extents have no usable ratio and would divide by zero below.
  if (native.x <= 0.0f || native.y <= 0.0f || rect.width() <= 0.0f || rect.height() <= 0.0f) return rect;
  const float aspect = native.x / native.y;
  glm::vec2 size = rect.size();
  // Shrinks the side that is too long and keeps the centre: a square sprite in a 200 x 100 rect
  // becomes 100 x 100, with 50 left free on either side.
  if (size.x / size.y > aspect) {
    size.x = size.y * aspect;
  } else {
    size.y = size.x / aspect;
  }
  const glm::vec2 center = rect.center();
  return {center - size * 0.5f, center + size * 0.5f};
}

void Image::Populate(UiDrawList& list, const UiFrame& toDraw, const UiRect& local, glm::vec4 drawColor) {
  const Source source = SpriteSource();
  // preserveAspect applies to simple and filled images; sliced ones take the whole rect.
  switch (imageType) {
    case ImageType::Simple: AddSimple(list, AspectFitted(toDraw.Map(local)), source, drawColor); break;
    case ImageType::Sliced: AddSliced(list, toDraw, local, source, drawColor); break;
    case ImageType::Filled:
      if (fillMethod == FillMethod::Radial360) {
        AddRadialFill(list, AspectFitted(toDraw.Map(local)), source, drawColor);
      } else {
        AddLinearFill(list, AspectFitted(toDraw.Map(local)), source, drawColor);
      }
      break;
  }
}

void Image::AddSimple(UiDrawList& list, const UiRect& drawRect, const Source& source, glm::vec4 color) const {
  list.AddQuad(drawRect.min, drawRect.max, source.uvMin, source.uvMax, color, source.texture);
}

void Image::AddSliced(UiDrawList& list, const UiFrame& toDraw, const UiRect& local, const Source& source,
                      glm::vec4 color) const {
  // Without borders the middle cell would cover everything, so one quad does the same.
  if (!sprite || !sprite->texture || sprite->border == glm::vec4(0.0f)) {
    AddSimple(list, toDraw.Map(local), source, color);
    return;
  }
  // Borders (left, bottom, right, top) in sprite pixels, one canvas unit each,
  // shrunk together when the rect is smaller than both borders.
  glm::vec2 low{sprite->border.x, sprite->border.y};
  glm::vec2 high{sprite->border.z, sprite->border.w};
  const glm::vec2 size = glm::max(local.size(), glm::vec2(0.0f));
  for (int axis = 0; axis < 2; ++axis) {
    // Each axis shrinks on its own: borders of 30 and 30 in a width of 40 become 20 and 20,
    // leaving the middle column empty instead of letting the corners overlap.
    const float total = low[axis] + high[axis];
    if (total > size[axis] && total > 0.0f) {
      low[axis] *= size[axis] / total;
      high[axis] *= size[axis] / total;
    }
  }
  const glm::vec2 texel = 1.0f / glm::vec2(sprite->texture->width(), sprite->texture->height());
  const glm::vec2 pos[4] = {local.min, local.min + low, local.max - high, local.max};
  // The UV cuts use the full borders, not the shrunk ones, so a small rect squeezes the corner art
  // rather than cropping it. They are scaled by the texture's size because UVs span the whole
  // texture: a border of 16 in a 256 wide texture is 0.0625.
  const glm::vec2 uv[4] = {source.uvMin, source.uvMin + glm::vec2(sprite->border.x, sprite->border.y) * texel,
                           source.uvMax - glm::vec2(sprite->border.z, sprite->border.w) * texel, source.uvMax};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Column x spans pos[x] to pos[x + 1], so columns 0 and 2 are the borders and 1 stretches;
      // rows work the same from the bottom up.
      const UiRect cell = toDraw.Map(UiRect{{pos[x].x, pos[y].y}, {pos[x + 1].x, pos[y + 1].y}});
      list.AddQuad(cell.min, cell.max, {uv[x].x, uv[y].y}, {uv[x + 1].x, uv[y + 1].y}, color, source.texture);
    }
  }
}

void Image::AddLinearFill(UiDrawList& list, const UiRect& drawRect, const Source& source, glm::vec4 color) const {
  // Clamped here too, since fillAmount is a public field that can be set without SetFillAmount.
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  const int axis = fillMethod == FillMethod::Vertical ? 1 : 0;
  UiRect rect = drawRect;
  glm::vec2 uvMin = source.uvMin, uvMax = source.uvMax;
  // The rect and its UVs are cut by the same fraction, so the sprite is revealed rather than
  // squashed. At 0.25 a rect from 0 to 200 keeps 150 to 200 with origin 1, and 0 to 50 with any
  // other value.
  if (fillOrigin == 1) {
    rect.min[axis] = glm::mix(drawRect.max[axis], drawRect.min[axis], amount);
    uvMin[axis] = glm::mix(source.uvMax[axis], source.uvMin[axis], amount);
  } else {
    rect.max[axis] = glm::mix(drawRect.min[axis], drawRect.max[axis], amount);
    uvMax[axis] = glm::mix(source.uvMin[axis], source.uvMax[axis], amount);
  }
  list.AddQuad(rect.min, rect.max, uvMin, uvMax, color, source.texture);
}

void Image::AddRadialFill(UiDrawList& list, const UiRect& drawRect, const Source& source, glm::vec4 color) const {
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  const glm::vec2 start = RadialStart(fillOrigin);
  const float sweep = amount * 2.0f * kPi;
  // A negative rotation runs clockwise because y points up.
  const float direction = fillClockwise ? -1.0f : 1.0f;
  auto vertex = [&](glm::vec2 onSquare) {
    // One 0..1 position picks both the point in the rect and the UV, which keeps the sprite in
    // place as the fill grows.
    const glm::vec2 unit = onSquare * 0.5f + 0.5f;
    return UiVertex{drawRect.At(unit), glm::mix(source.uvMin, source.uvMax, unit), color};
  };
  // Room for the centre, the start, up to four corners and the end.
  std::array<UiVertex, 7> fan;
  size_t count = 0;
  fan[count++] = vertex({0.0f, 0.0f});
  fan[count++] = vertex(OnSquare(start, 0.0f));
  for (int corner = 0; corner < 4; ++corner) {
    // The starts are edge midpoints, so the corners lie 45, 135, 225 and 315 degrees away. Those
    // passed by the sweep are added to keep the outline square: a fill of 0.5 sweeps 180 degrees,
    // takes two corners and ends with five vertices. A sweep that stops on a corner adds it once,
    // as the end point.
    const float angle = (0.25f + 0.5f * corner) * kPi;
    if (angle >= sweep) break;
    fan[count++] = vertex(OnSquare(start, direction * angle));
  }
  fan[count++] = vertex(OnSquare(start, direction * sweep));
  AddFan(list, std::span<const UiVertex>(fan.data(), count), source.texture);
}
