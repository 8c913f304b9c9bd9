// The vertex stage of the world shaders: world position, normal, colour and texture
// coordinates for the fragment stage. With VERTEX_WAVE what stands above the object's origin
// sways with the time; each instance's phase (0..1000) is the z of texture channel 3, which
// its VertexAnimationShifter writes, so neighbours do not move in step.
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec4 v_Color;
out vec4 v_Uv;

#ifdef VERTEX_WAVE
uniform float _WaveSpeed;   // radians per second
uniform float _WaveAmount;  // sideways shift per unit of height
#endif

void main() {
    vec3 local = a_Position;
#ifdef VERTEX_WAVE
    float phase = u_Time * _WaveSpeed + a_Uv3.z * 0.0062832;
    float height = max(local.y, 0.0);
    local.x += sin(phase) * _WaveAmount * height;
    local.z += sin(phase * 0.7 + 1.3) * 0.5 * _WaveAmount * height;
#endif
    vec4 world = u_Model * vec4(local, 1.0);
    v_WorldPos = world.xyz;
    v_Normal = normalize(u_NormalMatrix * a_Normal);
    v_Color = a_Color;
    v_Uv = a_Uv0;
    gl_Position = u_ViewProj * world;
}
