/*
 * Creates a mesh's vertex array and buffers on first use, uploads its vertices and indices when
 * the revision has moved on, and returns the array still bound.
 */
#include <cstddef>

#include <epoxy/gl.h>

#include "engine/render/GpuContext.h"
#include "engine/render/Mesh.h"
#include "engine/render/VertexLayout.h"

unsigned Mesh::GpuVertexArray() const {
  const std::shared_ptr<GpuContext>& context = GpuContext::Current();
  // Object names mean nothing in another context, so they are dropped without a delete call, and
  // the revision goes too, so that an earlier upload isn't taken for one made here.
  if (!GpuContext::Same(gpuContext_, context)) {
    vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
    gpuRevision_ = 0;
  }
  if (vertexArray_ == 0) {
    gpuContext_ = context;
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records this binding, so later calls get the index buffer back just by
    // binding the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(VertexLayout::kPosition);
    glVertexAttribPointer(VertexLayout::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(VertexLayout::kNormal);
    glVertexAttribPointer(VertexLayout::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(VertexLayout::kUv);
    glVertexAttribPointer(VertexLayout::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // A mat4 fills four attribute slots and a mat3 three, here stepping once per instance. Their
    // pointers are not set here, so the drawing code has to supply them.
    for (unsigned i = 0; i < 4; ++i) {
      glEnableVertexAttribArray(VertexLayout::kModel + i);
      glVertexAttribDivisor(VertexLayout::kModel + i, 1);
    }
    for (unsigned i = 0; i < 3; ++i) {
      glEnableVertexAttribArray(VertexLayout::kNormalMatrix + i);
      glVertexAttribDivisor(VertexLayout::kNormalMatrix + i, 1);
    }
  } else {
    glBindVertexArray(vertexArray_);
  }
  if (gpuRevision_ != revision_) {
    // The array-buffer binding is not part of the vertex array and must be restored before the
    // upload.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    gpuRevision_ = revision_;
  }
  return vertexArray_;
}
