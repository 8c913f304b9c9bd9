in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
in vec4 v_Uv;
layout(location = 0) out vec4 o_Color;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;

void main() {
    vec4 albedo = texture(_MainTex, v_Uv.xy * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * v_Color;
    float diffuse = max(dot(normalize(v_Normal), u_LightDir), 0.0);
    vec3 lit = albedo.rgb * (u_Ambient + u_LightColor * diffuse);
    o_Color = Finish(vec4(lit, albedo.a), v_WorldPos);
}
