// The vertex stage of the world shaders: world position, normal, colour and texture
// coordinates for the fragment stage.
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec4 v_Color;
out vec4 v_Uv;

void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_Normal = normalize(u_NormalMatrix * a_Normal);
    v_Color = a_Color;
    v_Uv = a_Uv0;
    gl_Position = u_ViewProj * world;
}
