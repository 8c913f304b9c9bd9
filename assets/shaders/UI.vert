// Interface quads: positions in pixels of the target, origin bottom-left.
out vec2 v_Uv;
out vec4 v_Color;

void main() {
    v_Uv = a_Uv0.xy;
    v_Color = a_Color;
    gl_Position = vec4(a_Position.xy / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
