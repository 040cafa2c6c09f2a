/*
 * Supplies the geometry, color and blend constants, the rectangle tests and the 4x4 matrix
 * arithmetic. The matrix builders start from the identity and overwrite only the elements that
 * differ, so each relies on the default constructor. Points pass through transformVector, and
 * transformPoint then divides by w, which is what completes a perspective projection. Products and
 * inverses are built in a fresh matrix, so the operands stay unchanged.
 */
#include "Platform/Core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

const Vec2 Vec2::ZERO{0, 0};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};
const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::GRAY{166, 166, 166};

// GL_ONE 1, GL_ZERO 0, GL_SRC_ALPHA 0x0302, GL_ONE_MINUS_SRC_ALPHA 0x0303
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1, 0x0303};
// The source color is scaled by its alpha during the blend, where the premultiplied form takes it
// as it is with a factor of 1.
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{0x0302, 0x0303};
// A destination factor of 1 keeps what is already drawn, so the source only adds light.
const BlendFunc BlendFunc::ADDITIVE{0x0302, 1};
const BlendFunc BlendFunc::DISABLE{1, 0};

float Vec2::length() const { return std::sqrt(x * x + y * y); }
float Vec3::length() const { return std::sqrt(x * x + y * y + z * z); }

bool Rect::containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& o) const {
    // Two rectangles miss each other only if one ends strictly before the other begins on some
    // axis. Spans 0 to 10 and 10 to 20 meet, because 10 < 10 is false.
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() ||
             getMaxY() < o.getMinY() || o.getMaxY() < getMinY());
}

// The smallest rectangle around both. An empty one still counts with its origin: Rect::ZERO joined
// with (5, 5, 10, 10) gives (0, 0, 15, 15).
Rect Rect::unionWithRect(const Rect& o) const {
    float minX = std::min(getMinX(), o.getMinX());
    float minY = std::min(getMinY(), o.getMinY());
    float maxX = std::max(getMaxX(), o.getMaxX());
    float maxY = std::max(getMaxY(), o.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Mat4::Mat4() {
    // The diagonal lies at indexes 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

Mat4 Mat4::translation(float x, float y, float z) {
    Mat4 r;
    // Elements 12 to 14 are the last column, which is multiplied by w: points with w = 1 move,
    // directions with w = 0 do not.
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

Mat4 Mat4::scale(float x, float y, float z) {
    Mat4 r;
    r.m[0] = x;
    r.m[5] = y;
    r.m[10] = z;
    return r;
}

// A positive angle turns +y toward +z.
Mat4 Mat4::rotationX(float a) {
    Mat4 r;
    float c = std::cos(a), s = std::sin(a);
    r.m[5] = c;
    r.m[6] = s;
    r.m[9] = -s;
    r.m[10] = c;
    return r;
}

// A positive angle turns +z toward +x, so the signs of the sines sit the other way round than in
// the X and Z rotations.
Mat4 Mat4::rotationY(float a) {
    Mat4 r;
    float c = std::cos(a), s = std::sin(a);
    r.m[0] = c;
    r.m[2] = -s;
    r.m[8] = s;
    r.m[10] = c;
    return r;
}

// A positive angle turns +x toward +y: a quarter turn takes (1, 0) to (0, 1), up to rounding.
Mat4 Mat4::rotationZ(float a) {
    Mat4 r;
    float c = std::cos(a), s = std::sin(a);
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}

Mat4 Mat4::perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar) {
    Mat4 r;
    const float f = 1.0f / std::tan(degreesToRadians(fieldOfViewDegrees) * 0.5f);
    r.m[0] = f / aspect;
    r.m[5] = f;
    // Together with element 14 this maps the near plane to -1 and the far plane to 1 after the
    // division by w. With near 1 and far 3 the two are -2 and -3: z = -1 gives (2 - 3) / 1 = -1,
    // and z = -3 gives (6 - 3) / 3 = 1.
    r.m[10] = (zFar + zNear) / (zNear - zFar);
    // Puts -z into w, so that the later division shrinks things with distance.
    r.m[11] = -1;
    r.m[14] = 2 * zFar * zNear / (zNear - zFar);
    // Clears the identity's 1, which would otherwise be added to w.
    r.m[15] = 0;
    return r;
}

namespace {

Vec3 cross(const Vec3& a, const Vec3& b) {
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 normalized(const Vec3& v) {
    const float length = v.length();
    // A zero vector comes back unchanged instead of being divided by zero.
    return length > 0 ? v * (1.0f / length) : v;
}

} // namespace

Mat4 Mat4::lookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
    const Vec3 forward = normalized(target - eye);
    const Vec3 side = normalized(cross(forward, up));
    // Side and forward are perpendicular unit vectors, so their cross product needs no
    // normalizing. It replaces the given up, which need not be at a right angle to the view.
    const Vec3 upright = cross(side, forward);
    Mat4 r;
    r.m[0] = side.x;
    r.m[4] = side.y;
    r.m[8] = side.z;
    r.m[1] = upright.x;
    r.m[5] = upright.y;
    r.m[9] = upright.z;
    // Negated because the camera looks down -z: a target in front of the eye gets a negative z.
    r.m[2] = -forward.x;
    r.m[6] = -forward.y;
    r.m[10] = -forward.z;
    // The last column brings the eye to the origin, measured along the rotated axes.
    r.m[12] = -dot(side, eye);
    r.m[13] = -dot(upright, eye);
    r.m[14] = dot(forward, eye);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            // Row of this matrix times column of o, so o acts on a point first.
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

Vec4 Mat4::transformVector(const Vec4& v) const {
    return Vec4(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
                m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w);
}

Vec3 Mat4::transformPoint(const Vec3& p) const {
    Vec4 r = transformVector(Vec4(p.x, p.y, p.z, 1));
    // A w of 1 needs no division, and a w of 0 allows none; the coordinates are then returned
    // undivided.
    if (r.w != 0 && r.w != 1) return Vec3(r.x / r.w, r.y / r.w, r.z / r.w);
    return Vec3(r.x, r.y, r.z);
}

Vec2 Mat4::transformPoint(const Vec2& p) const {
    Vec3 r = transformPoint(Vec3(p.x, p.y, 0));
    return Vec2(r.x, r.y);
}

Mat4 Mat4::getInversed(bool* invertible) const {
    // Cofactor expansion (as in the well-known MESA gluInvertMatrix).
    const float* a = m;
    float inv[16];
    // inv collects the transposed cofactors, which become the inverse once divided by the
    // determinant.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];

    // The determinant reuses four of the cofactors just computed, expanding along the first
    // column.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    if (det == 0) {
        if (invertible) *invertible = false;
        // r is still the identity here, so a caller that must tell a singular matrix from a real
        // identity has to pass invertible.
        return r;
    }
    if (invertible) *invertible = true;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * invDet;
    return r;
}

bool Mat4::isIdentity() const {
    return approxEquals(Mat4(), 0.0f);
}

bool Mat4::approxEquals(const Mat4& o, float epsilon) const {
    for (int i = 0; i < 16; ++i) {
        // A difference of exactly epsilon passes, which is what lets isIdentity ask with 0.
        if (std::fabs(m[i] - o.m[i]) > epsilon) return false;
    }
    return true;
}

int saturatingInt(double value) {
    // Tested first because every ordered comparison with NaN is false, so it would fall through to
    // the cast.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace platform
