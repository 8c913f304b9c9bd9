// The world vertex stage, plus the position in the object's own space: the liquid's level is
// measured there, so every shard of a pane keeps the liquid it held.
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec4 v_Color;
out vec4 v_Uv;
out vec3 v_LocalPos;

void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_Normal = normalize(u_NormalMatrix * a_Normal);
    v_Color = a_Color;
    v_Uv = a_Uv0;
    v_LocalPos = a_Position;
    gl_Position = u_ViewProj * world;
}
