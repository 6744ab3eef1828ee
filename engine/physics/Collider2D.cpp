/*
 * Keeps one Box2D fixture in step with a collider's settings and its object's transform. Attach
 * picks a body, lays the shape out in that body's frame and creates the fixture; Detach undoes
 * this. The state they share is m_fixture: while it is null, the setters just store values for the
 * next Attach to read. Changes of shape or layer on a live fixture go through RefreshShape and
 * RefreshLayer, which pass them on to the static solids and wake bodies as needed. View and Bounds
 * read the fixture back in world units.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {

// Row 2 is skipped because it is 0, 0, 1 in each frame ToBodyFrame builds. The tolerance keeps
// rounding in the transforms from causing a rebuild.
bool NearlyEqual(const glm::mat3& a, const glm::mat3& b) {
    constexpr float kTolerance = 1e-5f;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 2; ++row)
            if (std::abs(a[column][row] - b[column][row]) > kTolerance) return false;
    return true;
}

// The reference points into the variant, so the variant must outlive its use.
b2Shape& AsShape(Collider2D::Shape& shape) {
    return std::visit([](auto& concrete) -> b2Shape& { return concrete; }, shape);
}

}  // namespace

// The fixture, body and attachment members keep their defaults, so the copy does not share the
// source's fixture.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), m_offset(other.m_offset), m_isTrigger(other.m_isTrigger), m_material(other.m_material) {}

void Collider2D::SetOffset(const glm::vec2& offset) {
    m_offset = offset;
    ShapeChanged();
}

void Collider2D::SetTrigger(bool isTrigger) {
    m_isTrigger = isTrigger;
    if (!m_fixture) return;
    m_fixture->SetSensor(isTrigger);
    m_physics->Statics().FixtureChanged(*m_fixture);
    m_physics->Bodies().WakeTouching(*m_fixture->GetBody());
}

void Collider2D::SetMaterial(const PhysicsMaterial2D& material) {
    m_material = material;
    if (!m_fixture) return;
    m_fixture->SetFriction(material.friction);
    m_fixture->SetRestitution(material.bounciness);
}

void Collider2D::ShapeChanged() {
    // The frame holds neither size nor offset, so without this flag RefreshShape would see an
    // equal frame and return early.
    m_shapeDirty = true;
    RefreshShape();
}

void Collider2D::OnEnable() { Attach(); }

void Collider2D::OnDisable() { Detach(); }

void Collider2D::OnDestroy() {
    if (m_physics) m_physics->ForgetCollider(GetHandle());
}

// Starts at the collider's own object; a Rigidbody2D that does not carry colliders is passed over
// and the search goes on upward.
Rigidbody2D* Collider2D::NearestRigidbody() const {
    for (const Object* object = &GetObject(); object; object = object->Parent())
        if (Rigidbody2D* body = object->GetComponent<Rigidbody2D>())
            if (body->CarriesColliders()) return body;
    return nullptr;
}

void Collider2D::Attach() {
    if (m_fixture) return;
    if (!m_physics) m_physics = GetWorld().GetSystem<PhysicsWorld>();
    if (!m_physics) return;
    Rigidbody2D* rigidbody = NearestRigidbody();
    // A Rigidbody2D whose Body() is null also leads to the static body below. m_attached then
    // stays null, so a later FollowNearestBody notices the difference and attaches again.
    b2Body* body = rigidbody ? rigidbody->Body() : nullptr;
    if (body) {
        m_attached = rigidbody;
        m_bodyOnOwnObject = &rigidbody->GetObject() == &GetObject();
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        m_ownBody = m_physics->Bodies().Create(def, GetObject().GetHandle(), 0.0f, true);
        body = m_ownBody;
        m_bodyOnOwnObject = true;
    }
    // Needs m_bodyOnOwnObject, set in both branches above, because ToBodyFrame chooses its method
    // by it.
    m_builtFrame = ToBodyFrame(*body);
    m_shapeDirty = false;
    Shape shape = MakeShape(m_builtFrame);
    b2FixtureDef def;
    def.shape = &AsShape(shape);
    def.density = 1.0f;  // the body's mass is set on the Rigidbody2D; this spreads it
    def.friction = m_material.friction;
    def.restitution = m_material.bounciness;
    def.isSensor = m_isTrigger;
    // The layer index itself, not a mask: layer 3 is stored as 3, not 8, and CollisionFilter reads
    // it back as a number.
    def.filter.categoryBits = static_cast<std::uint16_t>(GetObject().Layer());
    m_fixture = m_physics->Fixtures().Create(*body, def, GetHandle());
    m_physics->Bodies().ApplyMass(*body);
    m_physics->Bodies().WakeTouching(*body);
}

void Collider2D::Detach() {
    if (!m_fixture) return;
    // Fetched first, since the fixture is gone by the time ApplyMass needs its body.
    b2Body* body = m_fixture->GetBody();
    m_physics->Fixtures().Destroy(*m_fixture);
    m_fixture = nullptr;
    m_attached = nullptr;
    if (m_ownBody) {
        m_physics->Bodies().Destroy(*m_ownBody);
        m_ownBody = nullptr;
    } else {
        m_physics->Bodies().ApplyMass(*body);
    }
    // The fixture's touching pairs ended just now; their other sides hear of it at once.
    m_physics->DeliverContacts();
}

void Collider2D::FollowNearestBody() {
    if (!m_fixture || NearestRigidbody() == m_attached.Get()) return;
    Detach();
    // Handlers run by Detach may have destroyed the object or switched the collider off, so both
    // are checked before attaching again.
    if (!GetObject().IsDestroyed() && IsActiveAndEnabled()) Attach();
}

glm::mat3 Collider2D::ToBodyFrame(const b2Body& body) const {
    if (m_bodyOnOwnObject) {
        // The body sits at this object's position and angle: only the scale is left.
        const glm::vec3 scale = GetTransform().LossyScale();
        return glm::mat3(glm::vec3(scale.x, 0.0f, 0.0f), glm::vec3(0.0f, scale.y, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    }
    const glm::mat4 world = GetTransform().WorldMatrix();
    // With the present angle, a child's shape would end up turned too far by whatever the step is
    // about to add.
    const b2Transform pose = m_physics->Bodies().PoseAfterTurn(body);
    const b2Vec2 x = b2MulT(pose.q, b2Vec2(world[0].x, world[0].y));
    const b2Vec2 y = b2MulT(pose.q, b2Vec2(world[1].x, world[1].y));
    // The axes above are directions and are only turned back; the origin is also shifted. With the
    // body at (5, 0) turned 90 degrees, an object at (5, 2) lies (0, 2) away, which becomes (2, 0)
    // in the body's frame.
    const b2Vec2 origin = b2MulT(pose, b2Vec2(world[3].x, world[3].y));
    return glm::mat3(glm::vec3(x.x, x.y, 0.0f), glm::vec3(y.x, y.y, 0.0f), glm::vec3(origin.x, origin.y, 1.0f));
}

// The fixture keeps the shape type it was created with, so a subclass must return the same type
// from each MakeShape call for the cast below to hold.
void Collider2D::RefreshShape() {
    if (!m_fixture) return;
    b2Body& body = *m_fixture->GetBody();
    const glm::mat3 frame = ToBodyFrame(body);
    if (!m_shapeDirty && NearlyEqual(frame, m_builtFrame)) return;
    m_builtFrame = frame;
    m_shapeDirty = false;
    // Edited in place rather than rebuilt, so pairs that still touch go on touching instead
    // of reporting an exit and a new enter.
    std::visit(
        [this](const auto& shape) {
            using Concrete = std::decay_t<decltype(shape)>;
            *static_cast<Concrete*>(m_fixture->GetShape()) = shape;
        },
        MakeShape(frame));
    // Writing into the shape bypasses Box2D, so mass, broad-phase box and contacts are brought up
    // to date here one by one. The reset comes before ApplyMass, which puts the chosen mass over
    // the derived one.
    body.ResetMassData();
    m_physics->Bodies().ApplyMass(body);
    body.SetTransform(body.GetPosition(), body.GetAngle());  // refreshes the broad-phase box
    m_physics->Statics().FixtureChanged(*m_fixture);
    m_physics->Bodies().WakeTouching(body);
}

void Collider2D::RefreshLayer() {
    if (!m_fixture) return;
    b2Filter filter = m_fixture->GetFilterData();
    const auto layer = static_cast<std::uint16_t>(GetObject().Layer());
    if (filter.categoryBits == layer) return;
    filter.categoryBits = layer;
    m_fixture->SetFilterData(filter);  // refilters its pairs at the next step
    m_physics->Statics().FixtureChanged(*m_fixture);
    // Box2D updates no contact between two sleeping bodies, so a pair the new layer permits could
    // otherwise go unnoticed.
    m_fixture->GetBody()->SetAwake(true);
}

ShapeView Collider2D::View() const {
    ShapeView view;
    if (!m_fixture) return view;
    const b2Body& body = *m_fixture->GetBody();
    const b2Transform& pose = body.GetTransform();
    view.isTrigger = m_fixture->IsSensor();
    view.isAwake = body.IsAwake();
    const b2Shape& shape = *m_fixture->GetShape();
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        const b2Vec2 center = b2Mul(pose, circle.m_p);
        view.kind = ShapeView::Kind::Circle;
        view.center = glm::vec2(center.x, center.y);
        view.radius = circle.m_radius;
    } else {
        // Shape has just two alternatives, so what is not a circle is a polygon.
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        const b2Vec2 center = b2Mul(pose, polygon.m_centroid);
        view.kind = ShapeView::Kind::Polygon;
        view.center = glm::vec2(center.x, center.y);
        view.vertexCount = polygon.m_count;
        for (int i = 0; i < polygon.m_count; ++i) {
            const b2Vec2 vertex = b2Mul(pose, polygon.m_vertices[i]);
            view.vertices[i] = glm::vec2(vertex.x, vertex.y);
        }
    }
    return view;
}

// A circle at (3, 1) with radius 0.5 gives the box (2.5, 0.5) to (3.5, 1.5).
Bounds2D Collider2D::Bounds() const {
    if (!m_fixture) {
        const glm::vec2 at(GetTransform().Position());
        return Bounds2D{at, at};
    }
    const ShapeView view = View();
    if (view.kind == ShapeView::Kind::Circle)
        return Bounds2D{view.center - glm::vec2(view.radius), view.center + glm::vec2(view.radius)};
    // Starts from a real vertex; a zero box would stretch the result to the world origin.
    Bounds2D bounds{view.vertices[0], view.vertices[0]};
    for (int i = 1; i < view.vertexCount; ++i) {
        bounds.min = glm::min(bounds.min, view.vertices[i]);
        bounds.max = glm::max(bounds.max, view.vertices[i]);
    }
    return bounds;
}

}  // namespace eng
