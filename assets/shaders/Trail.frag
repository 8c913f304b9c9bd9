in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
in vec4 v_Uv;
layout(location = 0) out vec4 o_Color;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;

void main() {
    vec4 c = texture(_MainTex, v_Uv.xy * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * v_Color;
    o_Color = Finish(c, v_WorldPos);
}
